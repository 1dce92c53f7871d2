// A world-space progress bar that fills toward its target at `fillSpeed` per second.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "game/runner/level_item.h"

namespace Drizzle {

class HealthBar : public LevelItem {
public:
    engine::Ref<engine::SceneObject> mask;
    // Local x of the mask at full progress; half progress puts it at 1.45.
    float maxDistance = 2.9f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> bar;
    engine::Color fullColor = engine::Color::White();
    engine::Color emptyColor = engine::Color::White();
    float fillSpeed = 2;
    // The target that callers set; currentProgress follows it in UpdateLevel, so CurrentProgress
    // can lag behind.
    float nextProgress = 1;
    float currentProgress = 1;

    void Show();
    void Hide();
    // Stores the value as given, while AddProgress clamps its result to the range 0 to 1.
    void SetProgress(float progress) { nextProgress = progress; }
    void AddProgress(float offset);
    float CurrentProgress() const { return currentProgress; }
    void UpdateLevel(float dt) override;
};

}  // namespace Drizzle
