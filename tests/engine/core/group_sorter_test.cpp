#include "engine/core/group_sorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/random.h"

namespace engine {
namespace {

struct Item {
    int64_t group = 0;
    uint64_t sub = 0;
    int place = 0;  // where it stood before the sort
};

using Sorter = GroupSorter<Item, 2>;

Sorter::Key KeyOf(const Item& item) {
    return {Sorter::Word(item.group), item.sub};
}

// The same order as a stable sort by the key, for lists with few and with many distinct keys,
// negative values among them, each sorter reused for lists of other lengths.
TEST(GroupSorter, OrdersAsAStableSortByTheKey) {
    struct Case {
        const char* what;
        int items;
        int groups;  // distinct values of `group`, half of them negative
        int subs;
    };
    const Case cases[] = {
        {"empty", 0, 1, 1},
        {"one", 1, 1, 1},
        {"one key", 500, 1, 1},
        {"few keys, as a frame's draws", 4000, 3, 2},
        {"all distinct", 3000, 3000, 1},
        {"second word decides", 1000, 1, 50},
        {"shorter list after a long one", 7, 4, 2},
    };
    Sorter sorter;
    RandomStream random(7);
    for (const Case& c : cases) {
        std::vector<Item> items;
        for (int i = 0; i < c.items; ++i) {
            int64_t group = random.Range(0, c.groups) - c.groups / 2;
            items.push_back({group * 1000003, static_cast<uint64_t>(random.Range(0, c.subs)), i});
        }
        std::vector<Item> expected = items;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Item& a, const Item& b) { return KeyOf(a) < KeyOf(b); });
        sorter.Sort(items, KeyOf);
        ASSERT_EQ(items.size(), expected.size()) << c.what;
        for (size_t i = 0; i < items.size(); ++i) ASSERT_EQ(items[i].place, expected[i].place) << c.what;
    }
}

}  // namespace
}  // namespace engine
