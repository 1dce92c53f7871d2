// The physics sample (assets/samples/physics) loads headless and its bodies come to rest on the floor.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_types.h"

namespace engine::test {
namespace {

// Runs the whole engine frame by frame, with no fixture, and judges the sample by where its seven
// bodies end up.
TEST(PhysicsSampleTest, BodiesFallAndSettleOnTheFloor) {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    EngineConfig config;
    config.assetsDir = std::string(DRIZZLE_ASSETS_DIR) + "/samples/physics";
    Engine engine(config);
    ASSERT_TRUE(SceneManager::Get().LoadSceneNow("physics_sample", LoadSceneMode::Single));
    auto bodies = SceneManager::Get().FindObjectsOfType<Rigidbody>();
    ASSERT_EQ(bodies.size(), 7u);
    std::vector<float> startHeights;
    // Start heights are noted before the first frame, in the same order as bodies, so that index i
    // means the same body in both lists below.
    for (Rigidbody* b : bodies) startHeights.push_back(b->GetTransform().Position().y);

    // 480 frames of 1/60 s make 8 seconds of game time.
    for (int i = 0; i < 480; ++i) engine.RunFrame(1.0f / 60.0f);

    for (size_t i = 0; i < bodies.size(); ++i) {
        Vec3 p = bodies[i]->GetTransform().Position();
        EXPECT_LT(p.y, startHeights[i]) << bodies[i]->Name() << " fell";
        EXPECT_GT(p.y, 0.2f) << bodies[i]->Name() << " rests on the floor, not in it";
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 6.0f)
            << bodies[i]->Name() << " stayed on the floor";
        EXPECT_LT(bodies[i]->Velocity().Length(), 0.2f) << bodies[i]->Name() << " came to rest";
    }
    // A low speed could be a body still jittering or passing through a slow moment; a count equal
    // to all bodies shows that the whole scene has come to rest.
    EXPECT_EQ(engine.GetSystem<PhysicsWorld>().SleepingBodyCount(), bodies.size()) << "and fell asleep";
}

}  // namespace
}  // namespace engine::test
