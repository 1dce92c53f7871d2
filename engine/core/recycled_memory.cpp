#include "engine/core/recycled_memory.h"

#include <array>
#include <new>

namespace engine {

namespace {

constexpr std::size_t GRAIN = 16;
constexpr std::size_t LARGEST = 1024;  // coroutine frames of the game's routines fit

struct FreeBlock {
    FreeBlock* next;
};

// Plain data without a destructor, so blocks freed while the program shuts down still find it.
thread_local std::array<FreeBlock*, LARGEST / GRAIN> freeLists{};

std::size_t ClassOf(std::size_t size) {
    return (size + GRAIN - 1) / GRAIN - 1;
}

}  // namespace

void* RecycledMemory::Take(std::size_t size) {
    if (size == 0 || size > LARGEST) return ::operator new(size);
    FreeBlock*& head = freeLists[ClassOf(size)];
    if (!head) return ::operator new((ClassOf(size) + 1) * GRAIN);
    FreeBlock* block = head;
    head = block->next;
    return block;
}

void RecycledMemory::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0 || size > LARGEST) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = freeLists[ClassOf(size)];
    head = new (block) FreeBlock{head};
}

}  // namespace engine
