/*
 * Simulates particles on the CPU. Advance ages the live ones first, then moves the cycle clock and
 * emits what the rate and the bursts owe for that stretch, so a new particle first moves on the
 * following step. The clock, the fractional rate carry and the particle list persist between
 * steps; a fresh Play resets the first two and asks for a new seed. Enabling registers the system
 * with the render system, and disabling removes it and clears its particles.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
constexpr int MAX_RESERVED_PARTICLES = 4096;
}  // namespace

void ParticleSystem::PlaySelf() {
    paused = false;
    if (playing) return;  // resumed from a pause, or running already
    playing = true;
    time = 0;
    rateCarry = 0;
    // Seeded at the first emission, so a seed set right after AddComponent still counts.
    needsSeed = true;
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        // Ends emission only: Advance still ages the remaining particles until they die, unless
        // they are cleared here.
        s.playing = false;
        s.paused = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    // Leaves playing set, so a later Play resumes at the same time instead of restarting the
    // cycle.
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.paused = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles.clear(); });
}

bool ParticleSystem::IsEmitting() const {
    // A one-shot system keeps playing set after its duration until the last particle dies, so the
    // clock is tested as well.
    return IsPlaying() && (main.looping || time < main.duration);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    const_cast<ParticleSystem*>(this)->ForSelfAndChildren(withChildren, [&alive](const ParticleSystem& s) {
        alive = alive || s.playing || !s.particles.empty();
    });
    return alive;
}

float ParticleSystem::ParticleSize(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.startSize;
    float t = Clamp01(p.age / std::max(p.lifetime, 1e-6f));
    return p.startSize * Lerp(sizeOverLifetime.startMultiplier, sizeOverLifetime.endMultiplier, t);
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    float t = Clamp01(p.age / std::max(p.lifetime, 1e-6f));
    return p.startColor * Color::Lerp(colorOverLifetime.startColor, colorOverLifetime.endColor, t);
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == ParticleSimulationSpace::World) return p.position;
    return GetTransform().TransformPoint(p.position);
}

Mat4 ParticleSystem::SimulationToWorld() const {
    if (main.simulationSpace == ParticleSimulationSpace::World) return Mat4::Identity();
    return GetTransform().LocalToWorldMatrix();
}

void ParticleSystem::Advance(float dt) {
    if (paused || dt <= 0) return;
    AgeParticles(dt);
    if (!playing) return;
    AdvanceCycle(dt);
    if (!main.looping && time >= main.duration && particles.empty()) playing = false;
}

void ParticleSystem::AdvanceCycle(float dt) {
    // The floor keeps the loop below finite: with a duration of 0, subtracting it would never
    // bring the end below it.
    double duration = std::max(main.duration, 1e-3f);
    double from = time, to = time + dt;
    // With duration 5, time 4.9 and a step of 0.3, this emits for 4.9 to 5, then for 0 to 0.2, and
    // the clock ends at 0.2. A long step can wrap several times.
    while (main.looping && to >= duration) {
        // The rest of this cycle, then the next one from its start.
        EmitOverTime(from, duration);
        from = 0;
        to -= duration;
    }
    if (!main.looping) to = std::min(to, duration);
    EmitOverTime(from, to);
    time = to;
}

void ParticleSystem::AgeParticles(float dt) {
    Vec3 gravity{0, -GRAVITY * main.gravityModifier, 0};
    // Local particles store local velocities, so gravity is turned into that space and still pulls
    // down in the world when the system is rotated.
    if (main.simulationSpace == ParticleSimulationSpace::Local)
        gravity = GetTransform().InverseTransformDirection(gravity);
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

// Counted, not walked: a burst far in the past or with huge counts costs the same as any other,
// and the sum saturates instead of overflowing.
int ParticleSystem::BurstsBetween(double from, double to) const {
    // The span includes from and excludes to, so a burst exactly on the boundary of two steps
    // fires once, in the later one.
    long long count = 0;
    for (const ParticleBurst& b : emission.bursts) {
        if (b.count <= 0 || to <= from) continue;
        const double interval = std::max(b.interval, 1e-4f);
        const long long cycles = b.cycles > 0 ? b.cycles : std::numeric_limits<int>::max();
        auto at = [&](long long k) { return b.time + static_cast<double>(k) * interval; };
        // The first repetition at or after t, estimated in doubles, then settled on the exact test.
        auto firstAtOrAfter = [&](double t) {
            double estimate = std::ceil((t - b.time) / interval);
            long long k = static_cast<long long>(std::clamp(estimate, 0.0, static_cast<double>(cycles)));
            while (k > 0 && at(k - 1) >= t) --k;
            while (k < cycles && at(k) < t) ++k;
            return k;
        };
        // A burst at time 0 with interval 0.5 and 3 cycles, asked for 0 to 1, gives 2 - 0 = 2
        // repetitions; the third, at 1, belongs to the next span.
        long long repetitions = firstAtOrAfter(to) - firstAtOrAfter(from);
        // Both factors fit in 31 bits, so the product plus the capped count cannot overflow 64
        // bits.
        count =
            std::min(count + repetitions * b.count, static_cast<long long>(std::numeric_limits<int>::max()));
    }
    return static_cast<int>(count);
}

void ParticleSystem::EmitOverTime(double from, double to) {
    if (!emission.enabled || to <= from) return;
    // Fractions carry over: 10 per second over 0.25 s is 2.5, so 2 are emitted and 0.5 waits for
    // the next step.
    rateCarry += std::max(emission.rateOverTime, 0.0f) * (to - from);
    // A hair more than the exact product: frame times are floats, and 10 per second for 60
    // frames of 1/60 s must make 10, not 9.
    double due = std::floor(rateCarry + 1e-4);
    // May go slightly below zero, which pays back the hair added above.
    rateCarry -= due;
    double total =
        std::min(due, static_cast<double>(std::numeric_limits<int>::max())) + BurstsBetween(from, to);
    // The rate and the bursts can each reach the int limit, so their sum is capped before the
    // cast.
    Emit(static_cast<int>(std::min(total, static_cast<double>(std::numeric_limits<int>::max()))));
}

void ParticleSystem::Emit(int count) {
    if (needsSeed) {
        random = RandomStream(useAutoRandomSeed ? RenderSystem::Get().NextParticleSeed() : randomSeed);
        needsSeed = false;
    }
    // Negative when maxParticles was lowered below the live count; the loop then spawns nothing
    // and the live particles stay.
    const int room = std::max(main.maxParticles, 0) - ParticleCount();
    if (count > 0) ReserveParticles();
    for (int i = 0; i < std::min(count, room); ++i) Spawn();
}

void ParticleSystem::ReserveParticles() {
    // Past a sane size the list grows as it needs.
    size_t most = static_cast<size_t>(std::clamp(main.maxParticles, 0, MAX_RESERVED_PARTICLES));
    if (particles.capacity() < most) particles.reserve(most);
}

void ParticleSystem::StartShape(Vec3& position, Vec3& direction) {
    position = {};
    direction = Vec3::Forward();
    if (!shape.enabled) return;
    switch (shape.shapeType) {
        case ParticleShapeType::None:
            return;
        case ParticleShapeType::Cone: {
            // Uniform over the disc; the further out, the more the direction leans.
            float fraction = std::sqrt(random.Value());
            float around = random.Range(0.0f, 2.0f * PI);
            // The square root evens out the area: a draw of 0.25 gives fraction 0.5, and half the
            // radius encloses a quarter of the disc. With angle 25 that particle leans 12.5
            // degrees.
            float lean = shape.angle * DEG_TO_RAD * fraction;
            Vec3 radial{std::cos(around), std::sin(around), 0};
            position = radial * (shape.radius * fraction);
            direction = Vec3{radial.x * std::sin(lean), radial.y * std::sin(lean), std::cos(lean)};
            return;
        }
        case ParticleShapeType::Sphere: {
            Vec3 inside = random.InsideUnitSphere();
            position = inside * shape.radius;
            // A point at the very centre has no outward direction, so it heads up.
            direction = inside.LengthSquared() > 1e-12f ? inside.Normalized() : Vec3::Up();
            return;
        }
        case ParticleShapeType::Box:
            position = {random.Range(-0.5f, 0.5f) * shape.boxSize.x,
                        random.Range(-0.5f, 0.5f) * shape.boxSize.y,
                        random.Range(-0.5f, 0.5f) * shape.boxSize.z};
            return;
    }
}

void ParticleSystem::Spawn() {
    Particle p;
    Vec3 position, direction;
    // The order of draws is shape, lifetime, speed, size; changing it changes what a fixed seed
    // produces.
    StartShape(position, direction);
    p.lifetime = std::max(main.startLifetime.Evaluate(random), 1e-4f);
    p.velocity = direction * main.startSpeed.Evaluate(random);
    p.startSize = main.startSize.Evaluate(random);
    p.startColor = main.startColor;
    p.position = position;
    // Converted once at birth, so moving the system later does not drag particles already in the
    // world.
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(p.velocity);
    }
    particles.push_back(p);
}

void ParticleSystem::OnEnable() {
    RenderSystem::Get().AddParticleSystem(*this);
    // Starts this system alone; a child system follows its own playOnAwake when enabled.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    RenderSystem::Get().RemoveParticleSystem(*this);
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

}  // namespace engine
