// A list of pointers that adds, finds and removes in O(1) and keeps its order: each item holds
// its place in a field the list names, a removal leaves a hole, and Compact closes the holes.
// Walks see the holes as null until then. An add that would grow the list closes the holes first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

inline constexpr size_t NO_SLOT = static_cast<size_t>(-1);

template <class T, size_t T::*Slot>
class SlotList {
public:
    bool Contains(const T& item) const {
        size_t s = item.*Slot;
        return s < items.size() && items[s] == &item;
    }
    void Add(T& item) {
        if (Contains(item)) return;
        if (holes > 0 && items.size() == items.capacity()) Compact();  // reuse holes before growing
        item.*Slot = items.size();
        items.push_back(&item);
    }
    void Remove(T& item) {
        if (!Contains(item)) return;
        items[item.*Slot] = nullptr;
        item.*Slot = NO_SLOT;
        ++holes;
    }
    void Compact() {
        if (holes == 0) return;
        holes = 0;
        size_t kept = 0;
        for (T* item : items) {
            if (!item) continue;
            item->*Slot = kept;
            items[kept++] = item;
        }
        items.resize(kept);
    }
    // Room for `more` items beyond those listed, holes counted as free.
    void Reserve(size_t more) {
        size_t needed = Count() + more;
        // Doubling, so that room asked for one object at a time (objects made mid-level) stays linear.
        if (items.capacity() < needed) items.reserve(std::max(needed, 2 * items.capacity()));
    }
    // In the order added, with null where an item was removed since the last Compact.
    const std::vector<T*>& Items() const { return items; }
    size_t Count() const { return items.size() - holes; }

private:
    std::vector<T*> items;
    size_t holes = 0;
};

}  // namespace engine
