// The win or lose icon the HUD plays at the end of a level, before the result screen.
#pragma once

#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

// Its clips call FinishPlayAnimation at their end (animation event), which runs OnFinishPlaying
// (the HUD's OnEndResultIcon). An icon without an animator finishes as soon as it is played.
class ResultIcon : public engine::Component {
public:
    static constexpr const char* WIN_TRIGGER = "Win";
    static constexpr const char* LOSE_TRIGGER = "Lose";

    engine::Ref<engine::Animator> animator;  // found on its own object at creation
    std::function<void()> OnFinishPlaying;

    void Awake() override;
    void SetActive(bool value);
    void PlayAnimation(bool isWin);
    void FinishPlayAnimation();
};
