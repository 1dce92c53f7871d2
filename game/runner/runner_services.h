// Where the runner reaches the money controller and the reward flyers, which are built above it:
// each installs its handler here; until one does, its calls change nothing.
#pragma once

#include <functional>

#include "engine/core/math.h"

namespace Drizzle {

// The reward icon kinds of the flyers.
enum class RewardIcon : int { WATER = 0, CASH = 1 };

class RunnerServices {
public:
    using MoneyHandler = std::function<void(int amount)>;
    // `viewportPos` is the viewport point the flyers start from; `numOfFlyers` −1 lets the flyer
    // manager choose.
    using FlyerHandler =
        std::function<void(engine::Vec2 viewportPos, int totalCash, RewardIcon icon, int numOfFlyers)>;

    static void SetMoneyHandler(MoneyHandler handler);
    static void SetFlyerHandler(FlyerHandler handler);

    // Adds to the stored balance at once; false when nothing holds the balance.
    static bool CreditStoredMoney(int amount);
    // Flyers from the viewport point of `worldPos` (the view manager's conversion).
    static void SpawnFlyers(engine::Vec3 worldPos, int totalCash, RewardIcon icon);
};

}  // namespace Drizzle
