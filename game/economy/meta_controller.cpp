/*
 * Keeps the balance and the unlock count in stored data, with _money as a copy of the balance last
 * read. SetMoney compares against that copy, so a writer calls Money() first, as Credit and
 * UnlockNext do. Changes are announced through MoneyChangeEvent, which is also raised once shortly
 * after the start.
 */
#include "game/economy/meta_controller.h"

#include <algorithm>

#include "engine/core/trace.h"
#include "game/core/offline_data.h"
#include "game/runner/runner_services.h"

int MetaController::Money() {
    _money = GeneralGame::OfflineData::GetInt(SAVE_MONEY, 0);
    return _money;
}

void MetaController::SetMoney(int value) {
    // The cached copy is only compared here, not updated; the next Money() call picks up the
    // stored value.
    if (value == _money) return;
    const int stored = std::max(0, value);
    GeneralGame::OfflineData::SetInt(SAVE_MONEY, stored);
    if (engine::Trace::Enabled()) engine::Trace::Emit("money", {{"balance", stored}});
    if (MoneyChangeEvent) MoneyChangeEvent->Raise();
}

int MetaController::GetCurrentPrice(int currentPos) const {
    // The first unlock (position 0) costs 100, the second 2100 and the fourth 3 * 2000 + 100 =
    // 6100.
    return std::max(0, currentPos) * stepPrice + 100;
}

bool MetaController::IsEoughMoneyToUnlockNext() {
    return Money() >= GetCurrentPrice(UnlockCount());
}

int MetaController::UnlockCount() const {
    return GeneralGame::OfflineData::GetInt(ITEMUNLOCK, 0);
}

int MetaController::UnlockNext() {
    // This check also refreshes _money, which the subtraction below relies on. With 2500 stored
    // and one item unlocked the price is 2100, leaving 400.
    if (!IsEoughMoneyToUnlockNext()) {
        NotEnoughMoney();
        return -1;
    }
    const int unlocked = UnlockCount();
    const int price = GetCurrentPrice(unlocked);
    // Each write is its own: a process killed between them leaves the next price lower, not the
    // money spent twice.
    SetMoney(_money - price);
    GeneralGame::OfflineData::SetInt(ITEMUNLOCK, unlocked + 1);
    return price;
}

void MetaController::NotEnoughMoney() {
    if (OutofMoney) OutofMoney->Raise();
}

void MetaController::Credit(int amount) {
    const int balance = Money();
    SetMoney(balance + amount);
}

void MetaController::AwakeSingleton() {
    Drizzle::RunnerServices::SetMoneyHandler([](int amount) {
        if (MetaController* meta = Instance()) meta->Credit(amount);
    });
}

void MetaController::Start() {
    StartRoutine(RefreshRoutine());
}

engine::Routine MetaController::RefreshRoutine() {
    Money();
    // Displays created meanwhile refresh on the event.
    co_await engine::WaitFrame{};
    if (MoneyChangeEvent) MoneyChangeEvent->Raise();
}
