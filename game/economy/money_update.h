// A money label: the balance followed by the money sprite, counting to a new balance in five
// pulsed steps.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/label.h"

// OnUpdateMoney is bound to MetaController's MoneyChangeEvent in scene data, OnNotEnougMoney to
// its OutofMoney. Each count-up shows start + step, + 2 step, + 3 step, + 4 step and then a
// fresh read of the balance, step being a fifth of the difference (truncated; 0 below 5).
// Sequences started while one runs run beside it on the shared currentMoney; disabling the label
// stops them and the next enable shows the balance at once.
class MoneyUpdate : public engine::Component {
public:
    static constexpr const char* SPRITE_SUFFIX = " <sprite name=\"money\">";

    engine::Ref<engine::Label> txtMoney;
    engine::Ref<engine::Animator> _outOfMoney;  // may be absent

    void OnEnable() override;
    void OnUpdateMoney();
    void OnNotEnougMoney();

    int CurrentMoney() const { return currentMoney; }
    // "<value> <sprite name="money">" into `out`, reusing its storage.
    static void FormatMoney(int value, std::string& out);

private:
    engine::Routine CountRoutine();
    void Show(int value);
    void ScaleLabel(float scale);

    int currentMoney = 0;
    std::string text;  // reused, so a count-up does not allocate per value
};
