#include "engine/core/recycled_memory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>

namespace engine {

namespace {

// Blocks of 16, 32, ... 1024 bytes (a routine's coroutine frame fits the largest).
constexpr std::size_t SMALLEST = 16;
constexpr std::size_t CLASSES = 7;
constexpr std::size_t LARGEST = SMALLEST << (CLASSES - 1);
// Made when the thread first asks, so the first tweens and routines of a level find blocks ready.
// Routine frames and tween states are small: a shipped level holds up to about 120 of 129-256
// bytes at once (reward flyers, bursting walls), so the small sizes get room for twice that.
constexpr int SEEDED_PER_SMALL_CLASS = 256;
constexpr std::size_t SMALL = 256;
constexpr int SEEDED_PER_CLASS = 64;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data without a destructor, so blocks freed while the program shuts down still find it.
thread_local std::array<FreeBlock*, CLASSES> freeLists{};
thread_local bool seeded = false;

std::size_t ClassOf(std::size_t size) {
    return static_cast<std::size_t>(std::countr_zero(std::bit_ceil(std::max(size, SMALLEST)))) -
           static_cast<std::size_t>(std::countr_zero(SMALLEST));
}

void Push(std::size_t sizeClass, void* block) {
    freeLists[sizeClass] = new (block) FreeBlock{freeLists[sizeClass]};
}

void Seed() {
    seeded = true;
    for (std::size_t c = 0; c < CLASSES; ++c) {
        const std::size_t size = SMALLEST << c;
        const int count = size <= SMALL ? SEEDED_PER_SMALL_CLASS : SEEDED_PER_CLASS;
        for (int i = 0; i < count; ++i) Push(c, ::operator new(size));
    }
}

}  // namespace

void* RecycledMemory::Take(std::size_t size) {
    if (size > LARGEST) return ::operator new(size);
    if (!seeded) Seed();
    std::size_t sizeClass = ClassOf(size);
    FreeBlock* block = freeLists[sizeClass];
    if (!block) return ::operator new(SMALLEST << sizeClass);
    freeLists[sizeClass] = block->next;
    return block;
}

void RecycledMemory::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > LARGEST) {
        ::operator delete(block);
        return;
    }
    Push(ClassOf(size), block);
}

}  // namespace engine
