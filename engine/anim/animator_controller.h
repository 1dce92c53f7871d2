// An animator's state machine as data: parameters, states playing clips, and the transitions
// between them. A data asset ({"type": "AnimatorController"}); docs/animation.md gives the format.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/asset.h"

namespace engine {

// A bool holds its value; a trigger stays set until a transition that tests it is taken, or
// until it is reset.
enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
};

// A trigger that is set, or a bool that equals `value`.
struct AnimatorCondition {
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    std::string parameterName;
    int parameter = -1;
    bool value = true;
};

struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;
    static constexpr float NO_EXIT_TIME = -1.0f;

    std::string fromName, toName;
    int from = ANY_STATE;
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Normalized time of the source state from which the transition may be taken (1 = the
    // clip played once); NO_EXIT_TIME: at any time.
    float exitTime = NO_EXIT_TIME;
    float offset = 0;     // normalized time the target state starts at
    bool toSelf = false;  // an AnyState transition may restart the state it leads to
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: a state that is complete at once
    float speed = 1;
};

class AnimatorController : public Asset {
public:
    static constexpr const char* ANY_STATE_NAME = "AnyState";

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    // Taken in this order: every AnyState transition first, then those of the current state.
    std::vector<AnimatorTransition> transitions;
    std::string defaultStateName;  // empty: the first state
    int defaultState = 0;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
};

}  // namespace engine
