// A clip: property curves and events on a timeline. A data asset ({"type": "AnimationClip"})
// or written inline in a controller's state; docs/animation.md gives the format.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/asset.h"
#include "engine/core/reflection.h"

namespace engine {

// Calls `function` by name on every component of the animated object that has it.
struct AnimationEvent {
    float time = 0;
    std::string function;
    MethodArg argument;
};

class AnimationClip : public Asset {
public:
    float length = 0;  // seconds; from the last key or event when the data gives none
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // by time
};

}  // namespace engine
