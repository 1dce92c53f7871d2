// Small shared helpers of the game system.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace GeneralGame {

class Utils {
public:
    // In-place uniform shuffle with a fresh generator seeded from the wall clock (simulated, so
    // repeatable, in headless runs).
    template <class T>
    static void Randomize(std::span<T> items) {
        if (items.size() < 2) return;
        engine::RandomStream random(static_cast<std::uint64_t>(engine::Clock::Now().Microseconds()));
        for (size_t i = 0; i + 1 < items.size(); ++i) {
            size_t j = i + random.NextBelow(static_cast<std::uint32_t>(items.size() - i));
            std::swap(items[i], items[j]);
        }
    }

    // Each point's x and y; z is dropped.
    static std::vector<engine::Vec2> ToVector2(const std::vector<engine::Vec3>& points);
};

}  // namespace GeneralGame
