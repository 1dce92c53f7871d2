// Counts the program's heap allocations, so a test or the frame statistics can show that a running
// level allocates nothing per frame. Linking this file replaces the global operator new.
#pragma once

#include <cstdint>

namespace engine {

class AllocationCounter {
public:
    // Allocations made through operator new by every thread since the program started.
    static uint64_t Count();
};

}  // namespace engine
