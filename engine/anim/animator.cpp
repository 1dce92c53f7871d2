/*
 * Runs the state machine of an AnimatorController against one scene object. EnsureReady builds the
 * runtime state (parameter values, bindings, current state) the first time a controller is seen
 * and again when it is swapped. SetTrigger, SetBool and Play then merely record wishes, which
 * Advance acts on: it enters states through Enter and TakeTransition, moves `time`, fires events
 * and finally samples the curves. The indices in `current`, `values` and `bindings` belong to
 * `built`, not to `controller`, which game code may replace at any moment.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animatable_property.h"
#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/snapshot.h"
#include "engine/core/trace.h"

namespace engine {

namespace {
// A frame longer than this many loops of a clip fires the events of the last ones only.
constexpr long MAX_LOOPS_PER_ADVANCE = 8;
}  // namespace

// Building here reserves the bindings before the first advance. Without a controller nothing
// happens, and the next call that needs one tries again.
void Animator::Awake() {
    EnsureReady();
}

void Animator::OnEnable() {
    Engine::Get().GetSystem<AnimationSystem>().Register(*this);
}

// The engine or the system may already be gone when a component is disabled late, so both are
// checked first.
void Animator::OnDisable() {
    if (!Engine::Exists()) return;
    if (auto* system = Engine::Get().FindSystem<AnimationSystem>()) system->Unregister(*this);
}

// Compares pointers, so a swapped controller resets parameters, bindings and any pending Play,
// while editing the same controller in place rebuilds nothing. `built` must be set before Enter,
// which looks up the state through it.
bool Animator::EnsureReady() {
    if (!controller) return false;
    if (built == controller) return true;
    built = controller;
    values.assign(built->parameters.size(), 0);
    // A trigger whose default is true starts out set, just like a bool.
    for (size_t i = 0; i < values.size(); ++i) values[i] = built->parameters[i].defaultValue ? 1 : 0;
    bindings.assign(built->states.size(), {});
    // Room for every state's bindings now, so a state played for the first time mid-level binds
    // without allocating.
    for (size_t i = 0; i < bindings.size(); ++i) {
        if (const auto& clip = built->states[i].clip) bindings[i].reserve(clip->curves.size());
    }
    bound.assign(built->states.size(), 0);
    pendingState = -1;
    Enter(built->defaultState, 0.0f);
    return true;
}

// Keys are kept for the animator's lifetime, across controller swaps too, so a call repeated each
// frame logs once.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) return;
    warned.push_back(key);
    Log::Warning("Animator '" + GetSceneObject().Path() + "': " + message);
}

// Searches `controller` rather than `built`, since a const method cannot rebuild. The setters
// therefore call EnsureReady before using the index, so that `values` matches the controller it
// came from.
int Animator::Parameter(const std::string& name, AnimatorParameterType type) const {
    if (!controller) {
        WarnOnce("", "has no controller");
        return -1;
    }
    int index = controller->FindParameter(name);
    if (index < 0) {
        WarnOnce("parameter " + name, "parameter '" + name + "' does not exist");
        return -1;
    }
    if (controller->parameters[static_cast<size_t>(index)].type != type) {
        WarnOnce("parameter " + name,
                 "parameter '" + name + "' is a " +
                     (type == AnimatorParameterType::Bool ? "trigger, not a bool" : "bool, not a trigger"));
        return -1;
    }
    return index;
}

// Setting a trigger that is already set changes nothing: two calls before the next advance count
// as one.
void Animator::SetTrigger(const std::string& name) {
    int index = Parameter(name, AnimatorParameterType::Trigger);
    if (index >= 0 && EnsureReady()) values[static_cast<size_t>(index)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    int index = Parameter(name, AnimatorParameterType::Trigger);
    if (index >= 0 && EnsureReady()) values[static_cast<size_t>(index)] = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    int index = Parameter(name, AnimatorParameterType::Bool);
    if (index >= 0 && EnsureReady()) values[static_cast<size_t>(index)] = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
    int index = Parameter(name, AnimatorParameterType::Bool);
    if (index < 0) return false;
    // Before the first advance of a new controller its defaults stand.
    if (built != controller) return controller->parameters[static_cast<size_t>(index)].defaultValue;
    return values[static_cast<size_t>(index)] != 0;
}

void Animator::Play(const std::string& state) {
    Play(state, -1, 0.0f);
}

// Records the request for the next Advance; a later Play before then replaces it. An unknown state
// leaves an earlier request standing.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!EnsureReady()) {
        WarnOnce("", "has no controller");
        return;
    }
    if (layer > 0) {
        WarnOnce("layer", "has one layer; Play on layer " + std::to_string(layer) + " ignored");
        return;
    }
    int index = built->FindState(state);
    if (index < 0) {
        WarnOnce("state " + state, "Play: no state named '" + state + "'");
        return;
    }
    pendingState = index;
    // Negative, infinite and NaN times become 0. Values above 1 stand: 1.5 in a 2 s clip enters at
    // 3 s.
    pendingTime = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f;
}

bool Animator::HasState(const std::string& state) const {
    return controller && controller->FindState(state) >= 0;
}

// Before the controller is built, this describes its default state straight from the asset. A
// pending Play does not show until the next advance.
AnimatorStateInfo Animator::GetCurrentStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    if (!controller) return info;
    if (built != controller) {
        const AnimatorState& first = controller->states[static_cast<size_t>(controller->defaultState)];
        info.name = first.name;
        info.length = first.clip ? first.clip->length : 0.0f;
        info.loop = first.clip && first.clip->loop;
        info.normalizedTime = info.length > 0 ? 0.0f : 1.0f;
        return info;
    }
    const AnimatorState& state = Current();
    info.name = state.name;
    info.length = state.clip ? state.clip->length : 0.0f;
    info.loop = state.clip && state.clip->loop;
    info.normalizedTime = NormalizedTime();
    return info;
}

// Time is not wrapped or capped at the clip's end, so 3 s in a 2 s clip gives 1.5, looping or not.
// The guard also avoids dividing by a zero length.
float Animator::NormalizedTime() const {
    const AnimatorState& state = Current();
    if (!state.clip || state.clip->length <= 0) return 1.0f;
    return time / state.clip->length;
}

// Clears the flags alone; each state is bound again when it is next sampled.
void Animator::Rebind() {
    std::fill(bound.begin(), bound.end(), 0);
}

// Fires no events and writes no values itself: `entering` tells the next time step to include
// events lying exactly at the entry time.
void Animator::Enter(int state, float normalizedTime) {
    current = state;
    const AnimatorState& entered = Current();
    time = entered.clip ? normalizedTime * entered.clip->length : 0.0f;
    entering = true;
    if (Trace::Enabled())
        Trace::Emit("anim_state", {{"object", GetSceneObject().Path()}, {"state", entered.name}});
}

// The exit time is compared with unwrapped time, so on a looping clip 0.9 keeps holding after the
// first pass. Each condition's `parameter` must be a valid index into `values`. With neither exit
// time nor conditions, a transition holds at once.
bool Animator::Holds(const AnimatorTransition& transition) const {
    if (transition.exitTime != AnimatorTransition::NO_EXIT_TIME && NormalizedTime() < transition.exitTime)
        return false;
    for (const AnimatorCondition& c : transition.conditions) {
        const bool set = values[static_cast<size_t>(c.parameter)] != 0;
        if (c.type == AnimatorParameterType::Trigger ? !set : set != c.value) return false;
    }
    return true;
}

// Takes one transition per call, so a chain through two states needs two advances.
bool Animator::TakeTransition() {
    const AnimatorTransition* taken = nullptr;
    for (const auto& t : built->transitions) {
        // Without `toSelf`, an AnyState transition to the current state is passed over; a bool
        // that stays true would otherwise restart the state on each advance.
        if (t.from != AnimatorTransition::ANY_STATE || (t.to == current && !t.toSelf) || !Holds(t)) continue;
        taken = &t;
        break;
    }
    for (size_t i = 0; !taken && i < built->transitions.size(); ++i) {
        const auto& t = built->transitions[i];
        if (t.from == current && Holds(t)) taken = &t;
    }
    if (!taken) return false;
    // Triggers of transitions that were not taken stay set for a later advance.
    for (const AnimatorCondition& c : taken->conditions)
        if (c.type == AnimatorParameterType::Trigger) values[static_cast<size_t>(c.parameter)] = 0;
    Enter(taken->to, taken->offset);
    return true;
}

void Animator::Advance(float deltaTime) {
    if (!EnsureReady()) return;
    // Entered before transitions are tested, so a transition may leave the requested state within
    // the same advance.
    if (pendingState >= 0) {
        Enter(pendingState, pendingTime);
        pendingState = -1;
    }
    TakeTransition();
    const AnimatorState& state = Current();
    const float from = time;
    // Negative speed runs time back no further than 0.
    time = std::max(0.0f, time + deltaTime * speed * state.speed);
    const bool includeFrom = entering;
    // Cleared before events fire: a receiver that swaps the controller and sets a parameter enters
    // a new state, whose own flag must survive.
    entering = false;
    if (state.clip && !state.clip->events.empty()) {
        // Events may destroy this animator, or swap its controller; `built` keeps the clip alive.
        auto keep = built;
        FireEvents(*state.clip, from, time, includeFrom);
        if (IsDestroyed()) return;
    }
    // Looks up the current state afresh, since an event may have changed it.
    Sample();
}

// The window is open at `from` and closed at `to`, so an event on the boundary of two frames fires
// once. On entry `from` counts too. Time running backwards fires nothing.
void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (to < from) return;
    auto due = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    if (!clip.loop) {
        for (const AnimationEvent& event : clip.events) {
            if (!due(event.time)) continue;
            Invoke(event);
            if (IsDestroyed()) return;
        }
        return;
    }
    const float length = clip.length;
    // With length 2, from 3.5 to 6.5 covers loops 1 to 3; an event at 1 is tried at 3, 5 and 7,
    // and 5 fires. The length must be above 0, which FinishClip enforces for loaded looping clips.
    long last = static_cast<long>(std::floor(to / length));
    long first = std::max(static_cast<long>(std::floor(from / length)), last - MAX_LOOPS_PER_ADVANCE);
    for (long loop = first; loop <= last; ++loop) {
        for (const AnimationEvent& event : clip.events) {
            if (!due(event.time + static_cast<float>(loop) * length)) continue;
            Invoke(event);
            if (IsDestroyed()) return;
        }
    }
}

void Animator::Invoke(const AnimationEvent& event) {
    // A receiver may add or destroy components, or send an event of its own: walk a copy.
    Snapshot<std::shared_ptr<Component>> walked(GetSceneObject().Components());
    bool handled = false;
    for (const auto& component : walked) {
        if (component->IsDestroyed()) continue;
        // The call stands left of `||`, so a component that handled the event does not keep later
        // ones from receiving it.
        handled = TypeRegistry::Get().Invoke(*component, event.function, event.argument) || handled;
    }
    if (!handled && !IsDestroyed()) {
        WarnOnce("event " + event.function, "animation event '" + event.function + "' of state '" +
                                                Current().name + "' has no receiver on the object");
    }
}

// A curve without a target is left out and not retried until Rebind. The bindings point into the
// clip's curve list, which must not be resized while they are in use.
void Animator::Bind(int state) {
    bound[static_cast<size_t>(state)] = 1;
    auto& list = bindings[static_cast<size_t>(state)];
    list.clear();
    const AnimatorState& s = built->states[static_cast<size_t>(state)];
    if (!s.clip) return;
    for (const AnimationCurve& curve : s.clip->curves) {
        Transform* at = GetTransform().Find(curve.path);
        Object* target = at ? curve.property->resolve(at->GetSceneObject()) : nullptr;
        if (target) {
            list.push_back({Ref<Object>(target), &curve});
            continue;
        }
        std::string where = curve.path.empty() ? "the animated object" : "'" + curve.path + "'";
        WarnOnce("bind " + s.name + " " + curve.path + " " + curve.property->name,
                 "state '" + s.name +
                     "': " + (at ? where + " has nothing for " : "no object " + where + " for ") +
                     curve.property->name);
    }
}

void Animator::Sample() {
    const AnimatorState& state = Current();
    if (!state.clip || state.clip->curves.empty()) return;
    if (!bound[static_cast<size_t>(current)]) Bind(current);
    const AnimationClip& clip = *state.clip;
    // At 5 s, a looping 2 s clip is read at 1 s and a non-looping one at its end, 2 s.
    const float at = clip.loop ? std::fmod(time, clip.length) : std::min(time, clip.length);
    for (const Binding& b : bindings[static_cast<size_t>(current)]) {
        Object* target = b.target.Get();
        if (!target) continue;
        const AnimationCurve& curve = *b.curve;
        AnimValue value = curve.Evaluate(at);
        // A curve on some channels merges with the target's present value, so separate x and y
        // curves do not overwrite each other.
        if (curve.channels != ALL_CHANNELS && curve.property->get) {
            value = AnimValue::Merge(curve.property->get(*target, curve.index), value, curve.channels);
        }
        curve.property->set(*target, value, curve.index);
    }
}

}  // namespace engine
