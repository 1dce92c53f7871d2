/*
 * Simulates the same crowded scene twice and demands identical results down to the last bit.
 * RunScene builds its own engine, drives it with inputs that depend on the step number alone and
 * returns the recorded poses as one flat list of floats. The test then compares the raw memory of
 * two such lists.
 */
#include <cstring>

#include "engine/physics/capsule_collider.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

// Poses of every body at every step of a busy scene: a pile, spheres and capsules dropped on it, a
// kinematic sweeper, impulses and an explosion on the way.
std::vector<float> RunScene() {
    EngineConfig config;
    config.assetsDir = DRIZZLE_TEST_DATA_DIR;
    Engine engine(config);
    RegisterPhysicsTypes();
    SceneObject* floor = SceneObject::Create("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    std::vector<Rigidbody*> bodies;
    // Six layers of four, with shapes taking turns. Body 7, for example, is in column 3 of layer 1
    // and starts at x = 1.2, y = 1.55, z = 0.3, as a capsule.
    for (int i = 0; i < 24; ++i) {
        SceneObject* o = SceneObject::Create("B" + std::to_string(i));
        o->GetTransform().SetPosition({static_cast<float>(i % 4) * 0.9f - 1.5f,
                                       0.5f + static_cast<float>(i / 4) * 1.05f,
                                       static_cast<float>(i % 3) * 0.3f});
        o->GetTransform().SetEulerAngles({0, static_cast<float>(i) * 13.0f, 0});
        if (i % 3 == 0) {
            o->AddComponent<SphereCollider>()->radius = 0.45f;
        } else if (i % 3 == 1) {
            o->AddComponent<CapsuleCollider>()->height = 1.0f;
        } else {
            o->AddComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
        }
        bodies.push_back(o->AddComponent<Rigidbody>());
    }
    SceneObject* sweeper = SceneObject::Create("Sweeper");
    sweeper->GetTransform().SetPosition({-6, 0.5f, 0});
    sweeper->AddComponent<BoxCollider>()->size = {0.5f, 1, 6};
    Rigidbody* kinematic = sweeper->AddComponent<Rigidbody>();
    kinematic->SetKinematic(true);

    std::vector<float> trace;
    for (int step = 0; step < 300; ++step) {
        // Computed from the step number, not summed up, and ends at x = 2.97 after crossing the
        // whole pile.
        kinematic->MovePosition({-6 + static_cast<float>(step) * 0.03f, 0.5f, 0});
        if (step == 60) bodies[5]->AddForce({0, 8, 1}, ForceMode::Impulse);
        if (step == 120) {
            for (Rigidbody* b : bodies) b->AddExplosionForce(200, {0, 0, 0}, 8, 2);
        }
        engine.RunFrame(Time::FixedDeltaTime());
        for (Rigidbody* b : bodies) {
            Vec3 p = b->GetTransform().Position();
            Quat q = b->GetTransform().Rotation();
            // Seven floats per body and step, so 300 steps of 24 bodies give 50400 values.
            trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
    }
    return trace;
}

TEST(DeterminismTest, TwoRunsGiveTheSameTrajectoriesBitForBit) {
    std::vector<float> first = RunScene();
    std::vector<float> second = RunScene();
    // Must hold before the comparison below, which reads the first list's length from both
    // buffers.
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes, since a tolerance would hide a small drift between the runs.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_NE(first.front(), first[first.size() - 7]) << "the scene did move";
}

}  // namespace
}  // namespace engine::test
