// A 128-bit name hash: the MD5 digest read as two little-endian 64-bit halves.
#pragma once

#include <cstdint>

namespace GeneralGame {

struct DataHash {
    std::uint64_t low = 0;   // digest bytes 0-7
    std::uint64_t high = 0;  // digest bytes 8-15

    // By high, then low, both unsigned: -1, 0 or 1.
    int CompareTo(const DataHash& other) const {
        if (high != other.high) return high < other.high ? -1 : 1;
        if (low != other.low) return low < other.low ? -1 : 1;
        return 0;
    }
    bool operator==(const DataHash&) const = default;
};

}  // namespace GeneralGame
