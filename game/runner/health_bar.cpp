/*
 * Eases the displayed value toward a target and draws it. Callers change nextProgress, and
 * UpdateLevel moves currentProgress after it, then shifts the mask and blends the bar's colour to
 * match.
 */
#include "game/runner/health_bar.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace Drizzle {

void HealthBar::Show() {
    if (animator && !animator->GetBool("show")) animator->SetBool("show", true);
}

void HealthBar::Hide() {
    if (animator && animator->GetBool("show")) animator->SetBool("show", false);
}

void HealthBar::AddProgress(float offset) {
    nextProgress = std::clamp(nextProgress + offset, 0.0f, 1.0f);
}

void HealthBar::UpdateLevel(float dt) {
    LevelItem::UpdateLevel(dt);
    if (currentProgress != nextProgress) {
        // At the default speed of 2 a full sweep takes half a second; the min and max below land
        // exactly on the target instead of overshooting it.
        float stepSize = fillSpeed * dt;
        if (currentProgress < nextProgress)
            currentProgress = std::min(currentProgress + stepSize, nextProgress);
        else
            currentProgress = std::max(currentProgress - stepSize, nextProgress);
    }
    // SetProgress accepts values above 1, so the drawn value is capped here.
    float v = std::min(currentProgress, 1.0f);
    if (mask) {
        engine::Transform& shown = mask->GetTransform();
        engine::Vec3 local = shown.LocalPosition();
        local.x = v * maxDistance;
        shown.SetLocalPosition(local);
    }
    if (bar) bar->color = engine::Color::Lerp(emptyColor, fullColor, v);
}

}  // namespace Drizzle
