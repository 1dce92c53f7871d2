// Plays an animator controller on its scene object: parameters drive transitions between
// states, each state plays a clip whose curves write properties of the object and the objects
// below it, and whose events call methods by name on the object's components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    // Time in the state over the clip's length: 1 once played through, 2 after a second loop.
    // A state without a clip (or with an empty one) reads 1 at once.
    float normalizedTime = 0;
    float length = 0;  // seconds
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

// One advance (the animation system runs it every frame, after Update and the routines):
//   1. a state asked for by Play is entered at the time asked for;
//   2. the first transition whose conditions hold is taken (AnyState transitions first, then
//      those of the current state, in file order); the triggers it tests are used up;
//   3. time moves on by dt x speed x the state's speed;
//   4. events between the old and new time fire (those at the entry time too, on entry);
//   5. the curves write their values at the new time.
// The state and parameters survive disabling; a disabled animator does not advance. Values
// written by one state stay where they are when another state does not animate them.
class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1.0f;         // 0 holds the current pose (Play still places it)
    bool unscaledTime = false;  // real time: screens that animate while the game is paused

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Enters `state` at the next advance, at `normalizedTime` (0 the start, 1 the end). There is
    // one layer: `layer` is 0 or -1.
    void Play(const std::string& state);
    void Play(const std::string& state, int layer, float normalizedTime);
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    bool HasState(const std::string& state) const;
    // Finds the curves' target objects again (after objects below were added or renamed).
    void Rebind();
    // One advance by `deltaTime` seconds (see above). The animation system calls it.
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<Object> target;
        const AnimationCurve* curve = nullptr;
    };

    bool EnsureReady();
    const AnimatorState& Current() const { return built->states[static_cast<size_t>(current)]; }
    float NormalizedTime() const;
    void Enter(int state, float normalizedTime);
    bool TakeTransition();
    bool Holds(const AnimatorTransition& transition) const;
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void Invoke(const AnimationEvent& event);
    void Sample();
    void Bind(int state);
    int Parameter(const std::string& name, AnimatorParameterType type) const;
    void WarnOnce(const std::string& key, const std::string& message) const;

    std::shared_ptr<AnimatorController> built;  // the controller the state below belongs to
    std::vector<uint8_t> values;                // per parameter: the bool, or the trigger is set
    int current = -1;
    float time = 0;         // seconds in the current state
    bool entering = false;  // events at the entry time are still to fire
    int pendingState = -1;
    float pendingTime = 0;
    std::vector<std::vector<Binding>> bindings;  // per state, made when it first plays
    std::vector<uint8_t> bound;
    mutable std::vector<std::string> warned;
};

}  // namespace engine
