// A copy of a list to walk while the walk's callbacks change the original.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

// What a snapshot does with its copies when the walk ends: releases them (what they hold, such as
// shared ownership, ends with the walk), or keeps them for the next walk to copy over, so items
// that own storage of their own (strings) reuse it too.
enum class SnapshotItems { Released, Kept };

// The copy lives in storage kept from one walk to the next, one buffer per nesting level (a
// callback may start a walk of its own), so walking allocates nothing once warm. One pool per item
// type and policy, for the main thread, where scenes are walked.
template <class T, SnapshotItems items = SnapshotItems::Released>
class Snapshot {
public:
    template <class Range>
    explicit Snapshot(const Range& range) : depth(Depth()++) {
        if (Buffers().size() <= depth) Buffers().emplace_back();
        Buffers()[depth].assign(range.begin(), range.end());
    }
    // A copy of what `project` makes of each item (the raw pointers of a list of owners).
    template <class Range, class Project>
    Snapshot(const Range& range, Project project) : depth(Depth()++) {
        if (Buffers().size() <= depth) Buffers().emplace_back();
        std::vector<T>& buffer = Buffers()[depth];
        buffer.clear();
        for (const auto& item : range) buffer.push_back(project(item));
    }
    ~Snapshot() {
        if constexpr (items == SnapshotItems::Released) Buffers()[depth].clear();
        --Depth();
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // Room for lists of up to `count` at every nesting level made so far.
    static void Reserve(size_t count) {
        for (auto& buffer : Buffers())
            if (buffer.capacity() < count) buffer.reserve(count);
    }

    const std::vector<T>& Items() const { return Buffers()[depth]; }
    auto begin() const { return Items().begin(); }
    auto end() const { return Items().end(); }

private:
    // Never destroyed, as walks may still run while the program's statics are torn down; a deque
    // keeps the buffers in place as it grows.
    static std::deque<std::vector<T>>& Buffers() {
        static auto* buffers = MakeBuffers();
        return *buffers;
    }
    // The first levels with room for a typical list, so first walks allocate nothing either.
    static std::deque<std::vector<T>>* MakeBuffers() {
        auto* buffers = new std::deque<std::vector<T>>(WARM_LEVELS);
        for (auto& buffer : *buffers) buffer.reserve(WARM_ITEMS);
        return buffers;
    }
    static constexpr size_t WARM_LEVELS = 8;
    static constexpr size_t WARM_ITEMS = 16;
    static size_t& Depth() {
        static size_t level = 0;
        return level;
    }
    size_t depth;
};

}  // namespace engine
