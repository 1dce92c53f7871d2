/*
 * Turns changes of a component's state into lifecycle hooks, with flags keeping them in step:
 * awoken lets Awake run once, and enableDelivered pairs an OnDisable with an earlier OnEnable.
 * Start is not called here but queued once with the engine. Hooks run through GuardCallback, and
 * routine calls are forwarded to the engine's routine list.
 */
#include "engine/core/component.h"

#include "engine/core/callback_guard.h"
#include "engine/core/engine.h"

namespace engine {

void Component::SetEnabled(bool value) {
    if (enabled == value || IsDestroyed()) return;
    enabled = value;
    // On an object inactive in the hierarchy just the flag changes, and no hook runs.
    if (!owner->ActiveInHierarchy()) return;
    if (value) {
        RunAwake();
        RunEnable();
    } else {
        RunDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !IsDestroyed() && enableDelivered && owner->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (IsDestroyed() || !IsActiveAndEnabled()) return 0;  // an inactive component runs no routine
    return Engine::Get().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Engine::Get().Routines().Stop(id);
}
void Component::StopAllRoutines() {
    Engine::Get().Routines().StopAll(*this);
}
bool Component::IsRoutineRunning(RoutineId id) const {
    return Engine::Get().Routines().IsRunning(id);
}

void Component::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    component->owner->DestroyComponent(*component);
}

void Component::RunAwake() {
    if (awoken || IsDestroyed()) return;
    awoken = true;
    Engine::Get().RegisterLive(*this);
    GuardCallback(this, "Awake", [this] { Awake(); });
}

void Component::RunEnable() {
    if (!awoken || !enabled || enableDelivered || IsDestroyed()) return;
    // Set before the hook, so a nested call from OnEnable returns early instead of delivering it
    // twice.
    enableDelivered = true;
    GuardCallback(this, "OnEnable", [this] { OnEnable(); });
    if (!started && !startQueued) {
        startQueued = true;
        Engine::Get().QueueStart(*this);
    }
}

void Component::RunDisable() {
    if (!enableDelivered) return;
    enableDelivered = false;
    StopAllRoutines();
    GuardCallback(this, "OnDisable", [this] { OnDisable(); });
}

void Component::RunDestroy() {
    if (IsDestroyed()) return;
    RunDisable();
    bool wasAwoken = awoken;
    MarkDestroyed();
    // RunDisable returns early when OnEnable was not delivered, so routines are stopped here as
    // well.
    StopAllRoutines();
    Engine::Get().UnregisterLive(*this);
    if (wasAwoken) GuardCallback(this, "OnDestroy", [this] { OnDestroy(); });
}

}  // namespace engine
