/*
 * Play and Stop both arm a check that Update repeats until the system is no longer alive, and then
 * the callback runs.
 */
#include "game/runner/particle_system_life_check.h"

#include "engine/core/scene_object.h"

namespace Drizzle {

void ParticleSystemLifeCheck::Awake() {
    if (!pSystem) pSystem = GetComponent<engine::ParticleSystem>();
}

void ParticleSystemLifeCheck::Play() {
    if (engine::ParticleSystem* particles = pSystem.Get()) particles->Play(true);
    shouldCheckAlive = true;
}

void ParticleSystemLifeCheck::Stop() {
    if (engine::ParticleSystem* particles = pSystem.Get()) particles->Stop(true);
    // Particles already out may live on, so stopping waits for them too.
    shouldCheckAlive = true;
}

void ParticleSystemLifeCheck::Update() {
    engine::ParticleSystem* particles = pSystem.Get();
    if (!shouldCheckAlive || !particles || particles->IsAlive(true)) return;
    if (!ItemStoppedCallback) return;
    StoppedCallback callback = ItemStoppedCallback;
    // Cleared before the call, so a callback that installs a new one keeps it.
    ItemStoppedCallback = nullptr;
    callback(GetSceneObject());
}

}  // namespace Drizzle
