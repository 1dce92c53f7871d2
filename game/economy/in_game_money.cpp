/*
 * Triggers the badge's pulse and ignores further changes until it ends.
 */
#include "game/economy/in_game_money.h"

void InGameMoney::OnMoneyChange() {
    if (isRunning) return;
    isRunning = true;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("active");
}
