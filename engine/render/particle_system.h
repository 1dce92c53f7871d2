// A particle emitter that really simulates its particles, so "playing" and "alive" are facts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/render/particle_modules.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// States: stopped -> Play -> playing (emitting through cycles of `duration`) -> Stop -> stopped,
// while the particles already emitted live out their lifetime. A system that does not loop stops
// by itself once its cycle is over and its last particle has died. Pause freezes everything;
// Play resumes. The "withChildren" operations also act on every particle system below this
// object.
//
// The render system advances every enabled system once a frame in the animation phase, by scaled
// time (or real time with useUnscaledTime). Each system draws from its own random stream: a fixed
// randomSeed repeats the same particles on every Play; with useAutoRandomSeed each Play takes the
// next seed of the engine, so a headless run is still reproducible.
//
// Enabled with playOnAwake, a system starts playing; disabled, it stops and clears.
class ParticleSystem : public Component {
public:
    static constexpr float GRAVITY = 9.81f;

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;

    void Play() { Play(true); }
    void Play(bool withChildren);
    void Stop() { Stop(true); }
    void Stop(bool withChildren, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not (up to maxParticles).
    void Emit(int count);

    // Emission cycle running (paused does not count).
    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return paused; }
    // Playing and inside a cycle: new particles will come.
    bool IsEmitting() const;
    // Particles remain or more will come, in this system (and those below it).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // Seconds into the current cycle.
    float Time() const { return static_cast<float>(time); }

    // Size and colour of a particle now (start values times the over-lifetime modules).
    float ParticleSize(const Particle& p) const;
    Color ParticleColor(const Particle& p) const;
    Vec3 WorldPosition(const Particle& p) const;
    // From simulation space to world space: identity for world-space systems.
    Mat4 SimulationToWorld() const;

    // Room for the most particles it may hold (up to a sane size), so emitting allocates nothing.
    void ReserveParticles();
    // One simulation step of `deltaTime` seconds; the render system calls it once a frame.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    // This system, then (when asked) the active ones below it, without building a list. Inactive
    // children are left out: they do not simulate, so they must not keep the group alive.
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& visit) {
        visit(*this);
        if (!withChildren) return;
        GetSceneObject().VisitTree(false, [this, &visit](const SceneObject& o) {
            o.ForEachComponent<ParticleSystem>([this, &visit](ParticleSystem& s) {
                if (&s != this) visit(s);
            });
        });
    }
    void PlaySelf();
    void AgeParticles(float dt);
    void AdvanceCycle(float dt);
    void EmitOverTime(double from, double to);
    int BurstsBetween(double from, double to) const;
    void Spawn();
    void StartShape(Vec3& position, Vec3& direction);

    std::vector<Particle> particles;
    RandomStream random;
    double time = 0;       // double, so a long cycle's small steps add up to exact particle counts
    double rateCarry = 0;  // fraction of a particle owed by the emission rate
    bool playing = false;
    bool paused = false;
    bool needsSeed = true;
};

}  // namespace engine
