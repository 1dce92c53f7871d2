/*
 * Shows the balance in a label and counts towards a new one. Enabling the label writes the balance
 * at once; a money change starts CountRoutine, which moves currentMoney in steps and updates the
 * text midway through each pulse. Because currentMoney is kept between counts, the next one starts
 * from the value reached before.
 */
#include "game/economy/money_update.h"

#include <charconv>
#include <cstdlib>

#include "game/core/game_system.h"
#include "game/economy/meta_controller.h"

namespace {
constexpr int STEPS = 5;
constexpr int PULSE_FRAMES = 5;
constexpr float PULSE_GROWTH = 0.1f;
constexpr float PULSE_PAUSE = 0.02f;  // seconds of game time at the pulse's peak and end
}  // namespace

void MoneyUpdate::FormatMoney(int value, std::string& out) {
    char digits[16];
    // The longest 32-bit value, -2147483648, needs 11 characters. to_chars adds no terminator, so
    // the end is taken from result.ptr.
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    out.assign(digits, result.ptr);
    out += SPRITE_SUFFIX;
}

void MoneyUpdate::OnEnable() {
    MetaController* meta = MetaController::Instance();
    if (!meta) return;
    currentMoney = meta->Money();
    Show(currentMoney);
}

void MoneyUpdate::OnUpdateMoney() {
    StartRoutine(CountRoutine());
}

void MoneyUpdate::OnNotEnougMoney() {
    if (engine::Animator* animator = _outOfMoney.Get()) animator->SetTrigger("active");
    if (GeneralGame::GameSystem::Instance())
        GeneralGame::GameSystem::TriggerHaptic(Quillo::UIFeedbackType::ImpactHeavy);
}

void MoneyUpdate::Show(int value) {
    engine::Label* label = txtMoney.Get();
    if (!label) return;
    FormatMoney(value, text);
    // The label is left alone when the text would be the same.
    if (label->text != text) label->SetText(text);
}

void MoneyUpdate::ScaleLabel(float scale) {
    if (engine::Label* label = txtMoney.Get()) label->GetTransform().SetLocalScale({scale, scale, scale});
}

engine::Routine MoneyUpdate::CountRoutine() {
    co_await engine::WaitFrame{};
    MetaController* meta = MetaController::Instance();
    if (!meta) co_return;
    // Read a frame after the event, so further changes made in the meantime are already included.
    const int target = meta->Money();
    int step = 0;
    // From 0 to 103 the step is 20, showing 20, 40, 60, 80 and then 103. A difference below 5
    // shows the target straight away, yet all five pulses still run.
    if (std::abs(currentMoney - target) < STEPS)
        currentMoney = target;
    else
        step = (target - currentMoney) / STEPS;
    // The first step is taken right here; the four left are three more additions and the closing
    // read.
    int stepsLeft = STEPS - 1;
    currentMoney += step;
    for (;;) {
        for (int i = 0; i < PULSE_FRAMES; ++i) {
            // Grows by 0.02 a frame: 1, 1.02, 1.04, 1.06, 1.08.
            ScaleLabel(1 + PULSE_GROWTH * i / PULSE_FRAMES);
            co_await engine::WaitEndOfFrame{};
        }
        co_await engine::WaitSeconds(PULSE_PAUSE);
        Show(currentMoney);
        for (int i = PULSE_FRAMES; i > 0; --i) {
            ScaleLabel(1 + PULSE_GROWTH - PULSE_GROWTH * i / PULSE_FRAMES);
            co_await engine::WaitEndOfFrame{};
        }
        ScaleLabel(1);
        co_await engine::WaitSeconds(PULSE_PAUSE);
        if (stepsLeft <= 0) co_return;
        --stepsLeft;
        if (stepsLeft == 0) {
            MetaController* still = MetaController::Instance();
            // Reading the balance again makes up for the truncated step and for changes during the
            // count. Without a manager the last value stays.
            currentMoney = still ? still->Money() : currentMoney;
        } else {
            currentMoney += step;
        }
    }
}
