// Memory for small objects that are made and dropped all the time (tweens, routine frames).
#pragma once

#include <cstddef>

namespace engine {

// Sizes are rounded up to a power of two; a freed block goes onto the list for its size and the next
// object of that size takes it. Each thread starts with 256 blocks of every size up to 256 bytes
// and 64 of the larger ones, and a running game stops allocating for such objects once it has had
// as many at once as it will need.
// Blocks stay with the thread that freed them and are never given back (they are few and small);
// requests over 1 KiB go straight to the heap.
class RecycledMemory {
public:
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
};

// For containers whose storage should come from RecycledMemory (small lists made and dropped often).
template <class T>
struct RecycledAllocator {
    using value_type = T;
    RecycledAllocator() = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(RecycledMemory::Take(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { RecycledMemory::Give(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecycledAllocator<U>&) const {
        return true;
    }
};

// Base for classes whose objects should come from RecycledMemory (the size freed is the dynamic
// type's, so a class with a virtual destructor recycles its derived objects too).
struct Recycled {
    static void* operator new(std::size_t size) { return RecycledMemory::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { RecycledMemory::Give(block, size); }
};

}  // namespace engine
