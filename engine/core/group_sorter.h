// Orders a list by a key that many items share, keeping the list's order among equal keys.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

namespace engine {

// A counting sort over the distinct keys: n items with g distinct keys cost n + g log g where a
// comparison sort costs n log n (a frame's draws share a few materials and meshes). Keys are
// words compared in order; the buffers are kept from call to call, so a steady list allocates
// nothing.
template <class Item, size_t WORDS>
class GroupSorter {
public:
    using Key = std::array<uint64_t, WORDS>;

    // The order of a signed value among unsigned words.
    static uint64_t Word(int64_t value) { return static_cast<uint64_t>(value) ^ (uint64_t{1} << 63); }

    // `keyOf(item)` gives the item's Key.
    template <class KeyOf>
    void Sort(std::vector<Item>& items, KeyOf&& keyOf) {
        if (items.size() < 2) return;
        Group(items, keyOf);
        PlaceGroups();
        sorted.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) sorted[next[groupOfItem[i]]++] = items[i];
        items.swap(sorted);
    }

    // Room to sort this many items without allocating.
    void Reserve(size_t items) {
        table.reserve(TableSize(items));
        for (auto* list : {&counts, &groupOfItem, &byKey, &next}) list->reserve(items);
        keys.reserve(items);
        sorted.reserve(items);
    }

private:
    static constexpr uint32_t EMPTY = UINT32_MAX;

    static size_t TableSize(size_t items) {
        size_t capacity = 16;
        while (capacity < 2 * items) capacity *= 2;
        return capacity;
    }

    static uint64_t Hash(const Key& key) {
        uint64_t h = 0x9e3779b97f4a7c15ull;
        for (uint64_t word : key) {
            h ^= word + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            h *= 0xff51afd7ed558ccdull;
        }
        return h ^ (h >> 33);
    }

    static bool Same(const Key& a, const Key& b) {
        for (size_t i = 0; i < WORDS; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    // Numbers the distinct keys in the order they first appear and counts their items.
    template <class KeyOf>
    void Group(const std::vector<Item>& items, KeyOf& keyOf) {
        const size_t capacity = TableSize(items.size());
        table.assign(capacity, EMPTY);
        keys.clear();
        counts.clear();
        groupOfItem.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            Key key = keyOf(items[i]);
            size_t slot = Hash(key) & (capacity - 1);
            while (table[slot] != EMPTY && !Same(keys[table[slot]], key)) slot = (slot + 1) & (capacity - 1);
            if (table[slot] == EMPTY) {
                table[slot] = static_cast<uint32_t>(keys.size());
                keys.push_back(key);
                counts.push_back(0);
            }
            groupOfItem[i] = table[slot];
            ++counts[table[slot]];
        }
    }

    // The first place of each group's items once the groups stand in key order.
    void PlaceGroups() {
        byKey.resize(keys.size());
        std::iota(byKey.begin(), byKey.end(), 0u);
        std::sort(byKey.begin(), byKey.end(), [this](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
        next.resize(keys.size());
        uint32_t place = 0;
        for (uint32_t group : byKey) {
            next[group] = place;
            place += counts[group];
        }
    }

    std::vector<uint32_t> table;  // open addressing: a group number, or EMPTY
    std::vector<Key> keys;        // per group
    std::vector<uint32_t> counts;
    std::vector<uint32_t> groupOfItem;
    std::vector<uint32_t> byKey;
    std::vector<uint32_t> next;  // per group: where its next item goes
    std::vector<Item> sorted;
};

}  // namespace engine
