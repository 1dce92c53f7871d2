// The settings of a particle system, grouped the way designers think of them.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {

enum class MinMaxMode { Constant, TwoConstants };

// A value that is either a constant or drawn between two constants for each particle. In
// Constant mode the value is constantMax, so writing constantMax changes it in either mode.
struct MinMaxFloat {
    MinMaxMode mode = MinMaxMode::Constant;
    float constantMin = 0;
    float constantMax = 0;

    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float constant) : constantMin(constant), constantMax(constant) {}
    constexpr MinMaxFloat(float min, float max)
        : mode(MinMaxMode::TwoConstants), constantMin(min), constantMax(max) {}

    void SetConstant(float value);
    // Draws from `random` only in TwoConstants mode.
    float Evaluate(RandomStream& random) const;
    // The largest value Evaluate can give.
    float Max() const;
};

enum class ParticleSimulationSpace { Local, World };

struct ParticleMainModule {
    float duration = 5.0f;  // length of one emission cycle, seconds
    bool looping = true;
    bool playOnAwake = true;
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    MinMaxFloat startSize{1.0f};
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  // times 9.81 units/s² downwards
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
};

// `count` particles at `time` into the cycle, repeated `cycles` times `interval` apart (cycles 0:
// every interval until the cycle ends).
struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
};

enum class ParticleShapeType { None, Cone, Sphere, Box };

// Where particles start and where they head, in the system's space: a cone opens along +z from a
// disc of `radius`, its edge leaning out by `angle`; a sphere sends them outward from inside its
// radius; a box starts them inside `boxSize` heading +z; None starts them at the origin heading +z.
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float angle = 25.0f;
    float radius = 1.0f;
    Vec3 boxSize{1, 1, 1};
};

// Multiplies each particle's start colour, from startColor at birth to endColor at death.
struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    Color startColor = Color::White();
    Color endColor = Color::White();
};

// Multiplies each particle's start size, from startMultiplier at birth to endMultiplier at death.
struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    float startMultiplier = 1.0f;
    float endMultiplier = 0.0f;
};

struct Particle {
    Vec3 position;  // in the system's simulation space
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor;
};

}  // namespace engine
