// Entries of a std::unordered_map kept when they are erased and given to new keys, so a cache
// whose keys come and go (meshes or materials by id) stops allocating once it has been as large
// as it gets.
#pragma once

#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

template <class Map>
class MapNodePool {
public:
    using Iterator = typename Map::iterator;

    // The entry for `key`, new or reused; a reused entry's value is what its last key left, for the
    // caller to reset (keeping the storage it owns, if it likes).
    template <class Key>
    Iterator Insert(Map& map, Key&& key) {
        if (spare.empty()) return map.try_emplace(std::forward<Key>(key)).first;
        typename Map::node_type node = std::move(spare.back());
        spare.pop_back();
        node.key() = std::forward<Key>(key);  // a string key reuses its room
        return map.insert(std::move(node)).position;
    }

    // Takes the entry out of `map` and keeps it; the iterator after it.
    Iterator Erase(Map& map, Iterator it) {
        Iterator next = std::next(it);
        if (spare.size() == spare.capacity()) spare.reserve(2 * spare.size() + map.size());
        spare.push_back(map.extract(it));
        return next;
    }

    // Makes `count` spare entries now, before a level runs: `keyOf(i)` gives keys distinct from
    // each other and from the map's (their room, such as a string's, is kept for the keys that
    // reuse them), and `prepare` makes room in each value.
    template <class KeyOf, class Prepare>
    void Prefill(Map& map, size_t count, KeyOf keyOf, Prepare prepare) {
        spare.reserve(spare.size() + count);
        for (size_t i = 0; i < count; ++i) {
            auto it = map.try_emplace(keyOf(i)).first;
            prepare(it->second);
            spare.push_back(map.extract(it));
        }
    }

    // Keys for Prefill in maps keyed by ids counted up from 1: the largest values.
    static typename Map::key_type LargestKey(size_t i) {
        using Key = typename Map::key_type;
        return std::numeric_limits<Key>::max() - static_cast<Key>(i);
    }

    void Clear(Map& map) {
        for (auto it = map.begin(); it != map.end();) it = Erase(map, it);
    }

private:
    std::vector<typename Map::node_type> spare;
};

}  // namespace engine
