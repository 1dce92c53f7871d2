/*
 * Keeps one money handler and one flyer handler for the whole program and forwards calls to them.
 * Installing a handler replaces the one before, and an empty one turns the service off again.
 */
#include "game/runner/runner_services.h"

#include <utility>

#include "game/ui/ui_manager.h"

namespace Drizzle {

namespace {
RunnerServices::MoneyHandler& Money() {
    // Built on first use, so a handler can be set during static start-up in another source file.
    static RunnerServices::MoneyHandler handler;
    return handler;
}
RunnerServices::FlyerHandler& Flyers() {
    static RunnerServices::FlyerHandler handler;
    return handler;
}
}  // namespace

void RunnerServices::SetMoneyHandler(MoneyHandler handler) {
    Money() = std::move(handler);
}

void RunnerServices::SetFlyerHandler(FlyerHandler handler) {
    Flyers() = std::move(handler);
}

bool RunnerServices::CreditStoredMoney(int amount) {
    // Calling an empty std::function throws, hence the test.
    if (!Money()) return false;
    Money()(amount);
    return true;
}

void RunnerServices::SpawnFlyers(engine::Vec3 worldPos, int totalCash, RewardIcon icon) {
    if (!Flyers()) return;
    UIManager* views = UIManager::Instance();
    if (!views) return;
    Flyers()(views->WorldToViewportPoint(worldPos), totalCash, icon, -1);
}

}  // namespace Drizzle
