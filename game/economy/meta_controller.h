// The single owner of the stored money balance and of the unlock price rule.
#pragma once

#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "game/core/singletons.h"
#include "game/platform/basic_event.h"

// Every read and write of the balance goes through Money(). Trace: `money` (`balance`) after each
// stored change.
class MetaController : public SingletonPersistent<MetaController> {
public:
    std::shared_ptr<Quillo::BasicEvent> MoneyChangeEvent;  // may be absent
    std::shared_ptr<Quillo::BasicEvent> OutofMoney;        // may be absent

    // Reads the stored balance (0 when absent) and caches it.
    int Money();
    // Stores max(0, value) and raises MoneyChangeEvent, unless value equals the cached balance.
    void SetMoney(int value);
    // max(0, currentPos) × stepPrice + 100.
    int GetCurrentPrice(int currentPos) const;
    bool IsEoughMoneyToUnlockNext();
    // Stored "ITEMUNLOCK" (0 when absent): how many items were bought, the input of the price rule.
    int UnlockCount() const;
    // Buys the next unlock when the balance pays GetCurrentPrice(UnlockCount()): lowers the balance
    // (never below 0) and raises the unlock count. Otherwise NotEnoughMoney() and nothing changes.
    // Returns the price paid, or -1.
    int UnlockNext();
    void NotEnoughMoney();
    // Read, add, write: what every money writer does.
    void Credit(int amount);

    void Start() override;

protected:
    // Finished watering targets credit through the runner's money seam from here on.
    void AwakeSingleton() override;

private:
    engine::Routine RefreshRoutine();

    std::string SAVE_MONEY = "SAVE_MONEY";
    std::string ITEMUNLOCK = "ITEMUNLOCK";
    int _money = 0;
    int stepPrice = 2000;
};
