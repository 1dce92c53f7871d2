#include "game/ui/result_icon.h"

#include "engine/core/scene_object.h"

void ResultIcon::Awake() {
    animator = GetComponent<engine::Animator>();
}

void ResultIcon::SetActive(bool value) {
    if (GetSceneObject().ActiveSelf() != value) GetSceneObject().SetActive(value);
}

void ResultIcon::PlayAnimation(bool isWin) {
    engine::Animator* live = animator.Get();
    // Without its clips nothing would ever finish, and the level would never reach its result.
    if (!live) {
        FinishPlayAnimation();
        return;
    }
    const char* trigger = isWin ? WIN_TRIGGER : LOSE_TRIGGER;
    live->ResetTrigger(trigger);
    live->SetTrigger(trigger);
}

void ResultIcon::FinishPlayAnimation() {
    if (OnFinishPlaying) OnFinishPlaying();
}
