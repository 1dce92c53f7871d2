// Memory for small objects that are made and dropped all the time (tweens, routine frames).
#pragma once

#include <cstddef>

namespace engine {

// A freed block goes onto a list for its size and the next object of that size takes it, so a
// running game stops allocating for such objects once it has had as many at once as it will need.
// Blocks are kept for the thread that freed them, never given back (they are few and small);
// larger requests go straight to the heap.
class RecycledMemory {
public:
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
};

// Base for classes whose objects should come from RecycledMemory (the size freed is the dynamic
// type's, so a class with a virtual destructor recycles its derived objects too).
struct Recycled {
    static void* operator new(std::size_t size) { return RecycledMemory::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { RecycledMemory::Give(block, size); }
};

}  // namespace engine
