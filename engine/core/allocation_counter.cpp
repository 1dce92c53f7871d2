/*
 * Routes the global new and delete operators through malloc and free, and adds each allocation to
 * one of two process-wide atomic totals. A thread-local depth, raised while a DriverCall lives,
 * decides which total it goes to. Deletes never lower a total, so a span of work is measured by
 * subtracting two readings.
 */
#include "engine/core/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Both totals are constant-initialized, so they are ready for allocations made by static
// constructors in other files.
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> driverAllocations{0};
// A depth rather than a flag, so nested DriverCalls on one thread keep counting as the driver's
// until the outermost one ends.
thread_local int driverCalls = 0;

// Relaxed order is enough because the totals publish no other data between threads.
void CountOne() {
    (driverCalls > 0 ? driverAllocations : allocations).fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t size) {
    CountOne();
    // malloc(0) may return null, which OrThrow would take for exhausted memory, so a zero-byte
    // request asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    CountOne();
    auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    std::size_t rounded = (size + align - 1) / align * align;
    // With alignment 64, size 100 becomes 163 / 64 * 64 = 128; size 0 rounds to 0 and takes one
    // whole alignment unit instead.
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

// Turns a null from malloc into the exception plain new must throw; the nothrow forms skip this
// and return the null.
void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace engine {

uint64_t AllocationCounter::Count() {
    return allocations.load(std::memory_order_relaxed);
}

uint64_t AllocationCounter::DriverCount() {
    return driverAllocations.load(std::memory_order_relaxed);
}

DriverCall::DriverCall() noexcept {
    ++driverCalls;
}

DriverCall::~DriverCall() {
    --driverCalls;
}

}  // namespace engine

// The replaceable global allocation functions, all of them, so that every new and delete pair
// goes through malloc and free.
void* operator new(std::size_t size) {
    return OrThrow(Allocate(size));
}
void* operator new[](std::size_t size) {
    return OrThrow(Allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return OrThrow(AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return OrThrow(AllocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
