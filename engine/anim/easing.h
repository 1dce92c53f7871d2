// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1; back and
// elastic overshoot in between).
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

float EaseValue(Ease ease, float t);

// Registers the names ("OutQuad") for data files.
void RegisterEaseNames();

}  // namespace engine
