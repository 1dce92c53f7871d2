// A money badge that pulses once when the balance changes.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

// OnMoneyChange is bound to MetaController's MoneyChangeEvent; the pulse clip calls
// OnAnimationDone at its end. Changes during a pulse start no second one.
class InGameMoney : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;

    void OnMoneyChange();
    void OnAnimationDone() { isRunning = false; }
    bool IsRunning() const { return isRunning; }

private:
    bool isRunning = false;
};
