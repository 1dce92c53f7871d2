// Watches a particle system and reports once when everything it emitted has died.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace Drizzle {

class ParticleSystemLifeCheck : public engine::Component {
public:
    using StoppedCallback = void (*)(engine::SceneObject&);

    engine::Ref<engine::ParticleSystem> pSystem;
    StoppedCallback ItemStoppedCallback = nullptr;  // called once, then cleared
    bool shouldCheckAlive = false;

    void Awake() override;
    void Update() override;
    void Play();
    void Stop();
    bool IsPlaying() const { return pSystem && pSystem->IsPlaying(); }
};

}  // namespace Drizzle
