// Counts the program's heap allocations, so a test or the frame statistics can show that a running
// level allocates nothing per frame. Linking this file replaces the global operator new.
#pragma once

#include <cstdint>

namespace engine {

class AllocationCounter {
public:
    // Allocations made through operator new by every thread since the program started, less
    // those made inside a DriverCall.
    static uint64_t Count();
    // Allocations made inside a DriverCall on its thread.
    static uint64_t DriverCount();
};

// Marks a call into the GL driver during which the driver allocates on its own account: Mesa's
// software renderer compiles a shader variant (with LLVM, through operator new) in the first
// draw that needs it. What the thread allocates meanwhile is the driver's, counted apart.
class DriverCall {
public:
    DriverCall() noexcept;
    ~DriverCall();
    DriverCall(const DriverCall&) = delete;
    DriverCall& operator=(const DriverCall&) = delete;
};

}  // namespace engine
