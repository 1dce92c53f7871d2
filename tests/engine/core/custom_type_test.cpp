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
    if (!FirstCallOf<&RegisterQuota>()) return;
    CustomType<Quota>("Quota")
        .Noun("a quota")
        .Member("zone", &Quota::zone)
        .Required()
        .Member("amount", &Quota::amount,
                [](Quota& q, const Json&, LoadContext& ctx) {
                    if (q.amount > q.zone) ctx.Fail("above the zone");
                })
        .Member("tag", &Quota::tag)
        .Validate([](Quota& q, LoadContext& ctx) {
            if (q.tag == "bad") ctx.Fail("a bad tag");
            q.checked = true;
        })
        .Register();
}

Quota Read(const std::string& text, const std::string& field = "quota") {
    RegisterQuota();
    LoadContext ctx("q.json");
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

}  // namespace
}  // namespace engine::test
