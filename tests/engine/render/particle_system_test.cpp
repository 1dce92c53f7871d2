/*
 * Drives particle systems by stepping frames and then looks at their particles, covering emission,
 * lifetime, motion, pausing, loading from data and memory use. MakeSystem gives a stopped, empty
 * system; a test sets its modules and then either plays it, so that rate and bursts emit as time
 * passes, or calls Emit for particles at once. Start values such as size are fixed for each
 * particle when it comes out, so they are set before that. Time moves through Seconds and Frames,
 * so counts from playing are read after them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/allocation_counter.h"
#include "engine/core/data_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/render_list.h"
#include "render_test.h"

namespace engine::test {
namespace {

class ParticleSystemTest : public RenderTest {
protected:
    // A stopped system with long-lived particles and no emission until a test sets some.
    ParticleSystem* MakeSystem(const std::string& name = "FX", Transform* parent = nullptr) {
        SceneObject* o = parent ? SceneObject::Create(name, parent) : Make(name);
        auto* ps = o->AddComponent<ParticleSystem>();
        // A newly added system is already playing, so it is stopped and emptied before its
        // settings change; otherwise default particles could mix with the ones a test counts.
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        // Far longer than the tests here run, so unless a test shortens it no particle dies of age
        // and ParticleCount equals the number emitted.
        ps->main.startLifetime = 100;
        ps->emission.rateOverTime = 0;
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitTheirCounts) {
    struct Case {
        const char* what;
        float rate;
        // Written as time, count, cycles and interval; with 0 cycles a burst repeats without a set
        // end.
        std::vector<ParticleBurst> bursts;
        float seconds;
        int expected;
    };
    // Counts follow from the numbers: 4 particles in 3 cycles make 12, and 10 a second for 2
    // seconds plus a burst of 5 make 25. The endless bursts start before time 0: the one at -1e5
    // with interval 0.5 has 200000 intervals behind it and one more falls at 0, giving 3, while
    // the one at -1e9 with 0.01 has 1e11 behind it and counts as ended. Two bursts of INT_MAX
    // would overflow an int if simply added; the limit of 1000 must hold.
    const Case cases[] = {
        {"one burst at the start", 0, {{0, 12, 1, 0.01f}}, 0.1f, 12},
        {"a later burst waits for its time", 0, {{0.5f, 7, 1, 0.01f}}, 0.4f, 0},
        {"a later burst comes", 0, {{0.5f, 7, 1, 0.01f}}, 0.6f, 7},
        {"three cycles of a burst", 0, {{0, 4, 3, 0.1f}}, 1.0f, 12},
        {"rate per second", 10, {}, 1.0f, 10},
        {"rate over three seconds", 25, {}, 3.0f, 75},
        {"rate and burst together", 10, {{0.25f, 5, 1, 0.01f}}, 2.0f, 25},
        {"an endless burst from long ago has ended", 0, {{-1e9f, 3, 0, 0.01f}}, 0.1f, 0},
        {"an endless burst from long ago still going", 0, {{-1e5f, 3, 0, 0.5f}}, 0.1f, 3},
        {"the largest counts fill up to the limit",
         0,
         {{0, INT_MAX, 1, 0.01f}, {0, INT_MAX, 1, 0.01f}},
         0.1f,
         1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = MakeSystem();
        // Longer than the longest case, so no second cycle repeats the bursts.
        ps->main.duration = 10;
        ps->main.maxParticles = 1000;
        ps->emission.rateOverTime = c.rate;
        ps->emission.bursts = c.bursts;
        ps->Play();
        Seconds(c.seconds);
        EXPECT_EQ(ps->ParticleCount(), c.expected);
        SceneObject::DestroyImmediate(&ps->GetSceneObject());
    }
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEveryCycle) {
    ParticleSystem* ps = MakeSystem();
    ps->main.duration = 0.5f;
    ps->emission.bursts = {{0, 5, 1, 0.01f}};
    ps->Play();
    Seconds(1.1f);  // cycles starting at 0, 0.5 and 1.0
    // Three cycles of 5 make 15. Time is counted within the cycle: 1.1 less two cycles of 0.5
    // leaves 0.1.
    EXPECT_EQ(ps->ParticleCount(), 15);
    EXPECT_NEAR(ps->Time(), 0.1f, 0.02f);
}

TEST_F(ParticleSystemTest, AliveAfterStopUntilTheLastParticleDies) {
    ParticleSystem* ps = MakeSystem();
    ps->main.startLifetime = 0.5f;
    // At 20 a second about six particles are out when the system stops at 0.3. By 0.55 those born
    // before 0.05 have passed their 0.5 seconds, and by 0.85 even the last one has.
    ps->emission.rateOverTime = 20;
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());  // will emit, though nothing is out yet
    Seconds(0.3f);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    int left = ps->ParticleCount();
    EXPECT_GT(left, 0);
    EXPECT_TRUE(ps->IsAlive());
    Seconds(0.25f);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_LT(ps->ParticleCount(), left);  // the oldest died, nothing new came
    Seconds(0.3f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopAndClearEndsAtOnce) {
    ParticleSystem* ps = MakeSystem();
    ps->emission.bursts = {{0, 10, 1, 0.01f}};
    ps->Play();
    // One frame lets the burst at time 0 come out, so there is something to clear.
    Frames(1);
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsItselfAfterItsCycleAndParticles) {
    ParticleSystem* ps = MakeSystem();
    ps->main.looping = false;
    // The burst comes at 0, the cycle ends at 0.2 and the particles die at about 0.5. At 0.3 the
    // system therefore plays without emitting, and at 0.6 it has stopped by itself.
    ps->main.duration = 0.2f;
    ps->main.startLifetime = 0.5f;
    ps->emission.bursts = {{0, 3, 1, 0.01f}};
    ps->Play();
    Seconds(0.3f);
    EXPECT_TRUE(ps->IsPlaying());  // the cycle is over, its particles live on
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_EQ(ps->ParticleCount(), 3);
    Seconds(0.3f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();  // a fresh cycle
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, ChildrenFollowPlayStopAndAliveWhenAsked) {
    ParticleSystem* parent = MakeSystem("Parent");
    // The child hangs below the parent's transform; that is what Play(true), Stop(true) and
    // IsAlive(true) follow. The parent emits nothing itself, so a living group is the child's
    // doing.
    ParticleSystem* child = MakeSystem("Child", &parent->GetTransform());
    child->main.startLifetime = 0.5f;
    child->emission.rateOverTime = 30;
    parent->Play(true);
    EXPECT_TRUE(child->IsPlaying());
    Seconds(0.2f);
    parent->Stop(true);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(parent->ParticleCount(), 0);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));  // the child's particles still live
    Seconds(0.6f);
    EXPECT_FALSE(parent->IsAlive(true));

    parent->Play(false);
    EXPECT_FALSE(child->IsPlaying());
    // An inactive child does not simulate, so it neither plays nor keeps the group alive.
    child->GetSceneObject().SetActive(false);
    parent->Stop(true);
    parent->Play(true);
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleSystemTest, StartSizeIsReadAndWrittenThroughItsUpperConstant) {
    ParticleSystem* ps = MakeSystem();
    ps->emission.bursts = {{0, 20, 1, 0.01f}};
    ps->main.startSize = 0.25f;
    // A game part scales fire by writing the upper constant: in constant mode that is the value.
    ps->main.startSize.constantMax = 0.25f + 2 * 0.5f;
    ps->Play();
    Frames(1);
    for (const Particle& p : ps->Particles()) EXPECT_FLOAT_EQ(ps->ParticleSize(p), 1.25f);

    ps->Clear();
    ps->main.startSize = MinMaxFloat(0.5f, 2.0f);
    ps->Emit(50);
    float lo = 10, hi = 0;
    for (const Particle& p : ps->Particles()) {
        lo = std::min(lo, p.startSize);
        hi = std::max(hi, p.startSize);
    }
    EXPECT_GE(lo, 0.5f);
    EXPECT_LE(hi, 2.0f);
    // Fifty sizes from a range 1.5 wide must spread; a single value drawn for the whole batch
    // would leave no difference.
    EXPECT_GT(hi - lo, 0.5f);
    EXPECT_EQ(ps->main.startSize.Max(), 2.0f);
}

TEST_F(ParticleSystemTest, OverLifetimeModulesScaleSizeAndColour) {
    ParticleSystem* ps = MakeSystem();
    ps->main.startLifetime = 1;
    ps->main.startSize = 2;
    ps->main.startColor = {1, 0.5f, 1, 1};
    // The fields are enabled, value at birth and value at death. Halfway through a life of 1 the
    // factor is 0.5, so size 2 shows as 1 and alpha 1 as 0.5, while green stays 0.5 because both
    // end colours have 1 there.
    ps->sizeOverLifetime = {true, 1.0f, 0.0f};
    ps->colorOverLifetime = {true, Color::White(), {1, 1, 1, 0}};
    // Emit works without Play, and the particle ages although the system is stopped.
    ps->Emit(1);
    Seconds(0.5f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(ps->ParticleSize(p), 1.0f, 0.03f);
    EXPECT_NEAR(ps->ParticleColor(p).a, 0.5f, 0.02f);
    EXPECT_NEAR(ps->ParticleColor(p).g, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedGravityAndSimulationSpace) {
    ParticleSystem* local = MakeSystem("Local");
    ParticleSystem* world = MakeSystem("World");
    for (ParticleSystem* ps : {local, world}) {
        ps->shape.shapeType = ParticleShapeType::None;
        ps->main.startSpeed = 2;
        ps->main.gravityModifier = 1;
        ps->Emit(1);
    }
    // The first particle was emitted in the default space. It is cleared and emitted anew so that
    // particle 0 is born in world space.
    world->main.simulationSpace = ParticleSimulationSpace::World;
    world->Clear();
    world->Emit(1);
    Seconds(1.0f);
    for (ParticleSystem* ps : {local, world}) {
        const Particle& p = ps->Particles()[0];
        // After one second gravity has added GRAVITY times 1 downwards, and the start speed of 2
        // has carried the particle 2 along z, the direction it takes without a shape.
        EXPECT_NEAR(p.velocity.y, -ParticleSystem::GRAVITY, 0.01f);
        EXPECT_NEAR(p.position.z, 2.0f, 0.01f);
    }
    // Moving the emitter carries local particles along and leaves world ones where they are.
    for (ParticleSystem* ps : {local, world}) ps->GetTransform().SetPosition({10, 0, 0});
    EXPECT_NEAR(local->WorldPosition(local->Particles()[0]).x, 10.0f, 1e-4f);
    EXPECT_NEAR(world->WorldPosition(world->Particles()[0]).x, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, ShapesPlaceParticlesInsideThem) {
    struct Case {
        ParticleShapeType shape;
        float maxDistance;
    };
    // Distance from the emitter is bounded by the radius for sphere and cone. The box has half
    // sides of 1, so its corner lies sqrt(3), about 1.73, away.
    for (const Case& c : {Case{ParticleShapeType::Sphere, 2.0f}, Case{ParticleShapeType::Cone, 2.0f},
                          Case{ParticleShapeType::Box, std::sqrt(3.0f)}}) {
        ParticleSystem* ps = MakeSystem();
        ps->shape.shapeType = c.shape;
        ps->shape.radius = 2;
        ps->shape.boxSize = {2, 2, 2};
        ps->main.startSpeed = 1;
        ps->Emit(100);
        for (const Particle& p : ps->Particles()) {
            EXPECT_LE(p.position.Length(), c.maxDistance + 1e-4f);
            EXPECT_NEAR(p.velocity.Length(), 1.0f, 1e-4f);
            if (c.shape != ParticleShapeType::Sphere) {
                EXPECT_GT(p.velocity.z, 0.0f);
            }
        }
        SceneObject::DestroyImmediate(&ps->GetSceneObject());
    }
}

TEST_F(ParticleSystemTest, AFixedSeedRepeatsTheSameParticles) {
    auto positions = [](ParticleSystem* ps) {
        std::vector<Vec3> out;
        for (const Particle& p : ps->Particles()) out.push_back(p.position);
        return out;
    };
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* b = MakeSystem("B");
    for (ParticleSystem* ps : {a, b}) {
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 42;
        ps->shape.shapeType = ParticleShapeType::Sphere;
        ps->emission.bursts = {{0, 8, 1, 0.01f}};
        ps->Play();
    }
    Frames(1);
    EXPECT_EQ(positions(a), positions(b));
    std::vector<Vec3> first = positions(a);
    // Starting anew begins the random sequence again from the seed, so the same single frame gives
    // the same positions.
    a->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    a->Play();
    Frames(1);
    EXPECT_EQ(positions(a), first);
}

TEST_F(ParticleSystemTest, PauseAndTimeScaleFreezeTheSimulation) {
    ParticleSystem* ps = MakeSystem();
    ps->main.startLifetime = 1;
    ps->emission.rateOverTime = 10;
    ps->Play();
    Seconds(0.5f);
    ps->Pause();
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // Kept as the mark of a frozen simulation: neither two seconds of pause nor a second at time
    // scale 0 may change it.
    float age = ps->Particles()[0].age;
    Seconds(2);
    EXPECT_EQ(ps->Particles()[0].age, age);
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(ps->Particles()[0].age, age);
    ps->main.useUnscaledTime = true;
    Seconds(1);
    // A second of real time: the old ones died, new ones came at 10 a second.
    EXPECT_NEAR(ps->ParticleCount(), 10, 1);
    EXPECT_GT(ps->Particles()[0].age, age);
    // The time scale is global, so it is put back for the tests that follow. The checks above are
    // EXPECTs, which do not leave the test early, so a failed one does not skip this line.
    Time::SetTimeScale(1);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenEnabledAndDisablingClears) {
    SceneObject* o = Make("Auto");
    auto* ps = o->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying());
    Seconds(0.5f);
    EXPECT_GT(ps->ParticleCount(), 0);
    o->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    o->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, ParticleSystemFromSceneData) {
    Scene* scene = SceneManager::Get().CreateScene("T");
    DataLoader::LoadSceneData(DataLoader::ParseText(R"({"objects":[{"name":"Fire","components":[
        {"type":"ParticleSystem","randomSeed":3,"useAutoRandomSeed":false,
         "main":{"duration":1,"looping":false,"startLifetime":{"constant":2},
                 "startSize":{"constantMin":0.5,"constantMax":1.5},"simulationSpace":"World"},
         "emission":{"rateOverTime":0,"bursts":[{"time":0,"count":6}]},
         "shape":{"shapeType":"Sphere","radius":0.5}}]}]})",
                                                    "fire.json"),
                              "fire.json", *scene);
    auto* ps = SceneObject::Find("Fire")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    // The data names no mode: giving both constants selects two-constant mode, while the single
    // constant of startLifetime ends up in constantMax.
    EXPECT_EQ(ps->main.startSize.mode, MinMaxMode::TwoConstants);
    EXPECT_EQ(ps->main.startLifetime.constantMax, 2.0f);
    EXPECT_EQ(ps->main.simulationSpace, ParticleSimulationSpace::World);
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 6);
}

// An effect made from a template while the game runs (an ending's confetti) gets its room when it
// is made, as one loaded with its scene does: its first bursts and draws allocate nothing.
TEST_F(ParticleSystemTest, AnEffectMadeMidPlayHasItsRoomBeforeItsFirstDraw) {
    const CameraView view = Make("Camera", {0, 0, -10})->AddComponent<Camera>()->View();
    // The game is running, and an effect of its own has drawn already (the drawing's shaders
    // and default materials are made once, at the first draw).
    ParticleSystem* spray = MakeSystem("Spray");
    auto* sprayRenderer = spray->GetSceneObject().AddComponent<ParticleSystemRenderer>();
    spray->Emit(10);
    Frames(1);
    ASSERT_TRUE(sprayRenderer->BuildGeometry(view, sprayRenderer->ViewGeometry(0)));
    const Template confetti(Json::parse(R"({"name":"Confetti","components":[
        {"type":"ParticleSystem","randomSeed":3,"useAutoRandomSeed":false,
         "main":{"duration":1,"looping":false,"playOnAwake":false,"maxParticles":300,
                 "startLifetime":{"constant":2}},
         "emission":{"rateOverTime":0,"bursts":[{"time":0,"count":120},{"time":0.2,"count":120}]}},
        {"type":"ParticleSystemRenderer"}]})"),
                            "confetti.json");
    SceneObject* made = Instantiate(confetti);
    ASSERT_TRUE(made);
    auto* system = made->GetComponent<ParticleSystem>();
    auto* renderer = made->GetComponent<Renderer>();
    ASSERT_TRUE(system && renderer);
    // Work done on the first frames after creation is left out of the count. The effect has
    // neither emitted nor drawn yet, so its buffers must have been sized without that.
    Frames(2);
    const uint64_t before = AllocationCounter::Count();
    system->Play();
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        Mesh& quads = renderer->ViewGeometry(0);
        quads.Clear();
        ASSERT_TRUE(renderer->BuildGeometry(view, quads));
    }
    // Both bursts of 120 came within the counted frames and a lifetime of 2 keeps them alive, so
    // the zero below covers emitting as well as drawing.
    EXPECT_EQ(system->ParticleCount(), 240);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
}

}  // namespace
}  // namespace engine::test
