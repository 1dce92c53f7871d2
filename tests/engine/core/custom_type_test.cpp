/*
 * Checks records described through CustomType and read from JSON with ReadValue: a flat Quota, and
 * a Shelf holding a list of Items. The Read and ReadShelf helpers register the types on first use,
 * parse the text and confirm that the context's paths are back as they were. Refusals arrive as
 * DataError, and the tables look for the expected words inside its message.
 */
#include <gtest/gtest.h>

#include "engine/core/custom_type.h"
#include "engine/core/first_call.h"

namespace engine::test {
namespace {

// "zone" names a limit that "amount" is read against: it must be read first, though JSON keys
// arrive in alphabetical order.
struct Quota {
    float zone = 0;
    float amount = 0;
    std::string tag;
    bool checked = false;
};

void RegisterQuota() {
    // Each Read calls this, but the type is to be registered once. The mark is keyed by the
    // function, so RegisterShelf has its own.
    if (!FirstCallOf<&RegisterQuota>()) return;
    CustomType<Quota>("Quota")
        .Noun("a quota")
        .Member("zone", &Quota::zone)
        .Required()
        .Member("amount", &Quota::amount,
                [](Quota& q, const Json&, LoadContext& ctx) {
                    // Runs when amount has just been stored. With zone 3, an amount of 4 fails and
                    // 2 passes; were amount declared before zone, zone would still be 0 and every
                    // positive amount would fail.
                    if (q.amount > q.zone) ctx.Fail("above the zone");
                })
        .Member("tag", &Quota::tag)
        .Validate([](Quota& q, LoadContext& ctx) {
            // Runs on the finished record, so a failure names the record ('quota') and not one
            // member. The flag set below lets a test see that the check ran.
            if (q.tag == "bad") ctx.Fail("a bad tag");
            q.checked = true;
        })
        .Register();
}

Quota Read(const std::string& text, const std::string& field = "quota") {
    RegisterQuota();
    LoadContext ctx("q.json");
    // Stands for the place of the record in a larger file: "quota" turns a fault in zone into
    // 'quota.zone', while an empty field leaves 'zone'.
    ctx.field = field;
    Quota q;
    ReadValue(Json::parse(text), q, ctx);
    EXPECT_EQ(ctx.field, field) << "the field path is restored";
    return q;
}

TEST(CustomTypeTest, NamedRecordReadsInFieldOrderAndRunsItsCheck) {
    Quota q = Read(R"({"amount": 2, "zone": 3})");
    EXPECT_EQ(q.amount, 2);
    EXPECT_TRUE(q.checked);
}

TEST(CustomTypeTest, NamedRecordRefusesNamingTheFieldAndTheNoun) {
    struct Case {
        const char* json;
        const char* field;
        const char* message;
    };
    // The row with only an amount reports the missing zone, not "above the zone", because zone is
    // handled first and is required.
    const Case CASES[] = {
        {R"({"amount": 4, "zone": 3})", "quota", "field 'quota.amount': above the zone"},
        {R"({"amount": 1})", "quota", "field 'quota.zone': missing"},
        {R"({"zone": 1, "size": 2})", "quota",
         "field 'quota.size': unknown field of a quota (known: zone, amount, tag)"},
        {R"([1])", "quota", "expected a quota as an object {...}, got [1]"},
        {R"({"zone": 1, "tag": "bad"})", "quota", "field 'quota': a bad tag"},
        {R"({"zone": "x"})", "", "field 'zone': expected a number"},
    };
    for (const Case& c : CASES) {
        try {
            Read(c.json, c.field);
            ADD_FAILURE() << c.json << ": read";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << "\nlacks: " << c.message;
        }
    }
}

// A shelf's items are objects of the file, named by their names; an item's weight is read against
// the limit of the shelf that holds it, and an item has a price or is a gift.
struct Item {
    std::string name;
    float weight = 0;
    float price = 0;
    bool gift = false;
    std::vector<std::string> tags;
};

struct Shelf {
    float limit = 100;
    std::vector<Item> items;
};

void RegisterShelf() {
    if (!FirstCallOf<&RegisterShelf>()) return;
    CustomType<Item>("Item")
        .Noun("an item")
        .Member("name", &Item::name)
        .NamesObject()
        .Member("weight", &Item::weight,
                [](Item& item, const Json&, LoadContext& ctx) {
                    // Reaches the shelf being filled around this item. Its limit is already final
                    // because "limit" is declared before "items"; a shelf that gives none is read
                    // against the default 100.
                    if (item.weight > ctx.Enclosing<Shelf>()->limit) ctx.Fail("above the shelf's limit");
                })
        .Member("price", &Item::price)
        .Member("gift", &Item::gift)
        .Member("tags", &Item::tags)
        .CheckShape([](const Json& v, LoadContext& ctx) {
            // Equal answers mean both keys are there or neither is, and both are refused. Only the
            // presence of the keys counts, not their values.
            if (v.contains("price") == v.contains("gift")) ctx.Fail("an item has a price or is a gift");
        })
        .Register();
    CustomType<Shelf>("Shelf")
        .Noun("a shelf")
        .Member("limit", &Shelf::limit)
        .Field(
            "items",
            [](Shelf& shelf, const Json& v, LoadContext& ctx) { ReadObjectList(v, shelf.items, ctx); },
            [](const Shelf& shelf) { return WriteValue(shelf.items); })
        .Register();
}

Shelf ReadShelf(const std::string& text) {
    RegisterShelf();
    LoadContext ctx("s.json");
    Shelf shelf;
    ReadValue(Json::parse(text), shelf, ctx);
    EXPECT_EQ(ctx.objectPath, "") << "the object path is restored";
    EXPECT_EQ(ctx.field, "");
    return shelf;
}

TEST(CustomTypeTest, ObjectListReadsEachElementAgainstTheRecordHoldingIt) {
    Shelf shelf = ReadShelf(R"({"limit": 5, "items": [{"name": "Cup", "weight": 5, "price": 2},
                                                       {"name": "Card", "gift": true, "tags": ["red"]}]})");
    ASSERT_EQ(shelf.items.size(), 2u);
    // A weight equal to the limit is accepted, as the check refuses only what is greater.
    EXPECT_EQ(shelf.items[0].weight, 5);
    EXPECT_EQ(shelf.items[1].tags, std::vector<std::string>{"red"});
}

TEST(CustomTypeTest, ObjectListNamesAnElementByItsNameOnceReadAndByItsPlaceBefore) {
    struct Case {
        const char* json;
        const char* message;
    };
    // An element is 'items[1]', counted from 0, until its name is read, then 'items/Cup'. The
    // price-or-gift row says 'items[0]' although a name is given, because the shape check sees the
    // raw JSON before any member is read.
    const Case CASES[] = {
        {R"({"limit": 5, "items": [{"name": "Cup", "weight": 9, "price": 1}]})",
         "s.json: object 'items/Cup': field 'weight': above the shelf's limit"},
        {R"({"items": [{"name": "Cup", "price": 1}, {"name": 3, "price": 1}]})",
         "s.json: object 'items[1]': field 'name': expected a string"},
        {R"({"items": [{"name": "Cup", "price": 1, "colour": 1}]})",
         "s.json: object 'items/Cup': field 'colour': unknown field of an item (known: name, weight, price, "
         "gift, tags)"},
        {R"({"items": [{"name": "Cup", "price": 1, "gift": true}]})",
         "s.json: object 'items[0]': an item has a price or is a gift"},
        {R"({"items": [{"name": "Cup", "gift": true, "tags": ["red", 2]}]})",
         "s.json: object 'items/Cup': field 'tags[1]': expected a string"},
        {R"({"items": 3})", "s.json: field 'items': expected a list [...], got 3"},
    };
    for (const Case& c : CASES) {
        try {
            ReadShelf(c.json);
            ADD_FAILURE() << c.json << ": read";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << "\nlacks: " << c.message;
        }
    }
}

}  // namespace
}  // namespace engine::test
