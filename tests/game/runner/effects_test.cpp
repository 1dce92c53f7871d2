// The small effect components: the camera shake and the particle watcher.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/particle_system.h"
#include "game/runner/particle_system_life_check.h"
#include "runner_test_support.h"

namespace game_test {
namespace {

class EffectsTest : public RunnerTest {};

TEST_F(EffectsTest, TheShakeMovesTheCameraForItsDurationThenPutsItBackExactly) {
    // The shake component's own object serves as the camera here, so the offset it applies can be
    // read back through its own transform.
    shake->camTransform = &shake->GetSceneObject();
    engine::Transform& camera = shake->GetTransform();
    shake->originalPos = {0, 0.5f, 0};
    camera.SetLocalPosition(shake->originalPos);
    level->OnWaterEffect({});
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.2f);
    float moved = 0;
    for (int i = 0; i < 6; ++i) {
        shake->Step(DT);
        moved = std::max(moved, (camera.LocalPosition() - shake->originalPos).Length());
    }
    EXPECT_GT(moved, 0.001f);
    // Six steps plus these ten outlast the 0.2 s shake. The checks below are exact, so the end of
    // the shake has to restore the stored position itself, not just fade out close to it.
    for (int i = 0; i < 10; ++i) shake->Step(DT);
    EXPECT_EQ(shake->shakeDuration, 0);
    EXPECT_EQ(camera.LocalPosition(), shake->originalPos);
}

// The callback is a plain function with no captures, so its count lives outside the fixture and
// has to be reset before use.
int stoppedCalls = 0;
void CountStopped(engine::SceneObject&) {
    ++stoppedCalls;
}

TEST_F(EffectsTest, TheParticleWatcherReportsOnceWhenEverythingHasDied) {
    engine::SceneObject* object = engine::SceneObject::Create("Burst");
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->main.looping = false;
    particles->main.duration = 0.1f;
    particles->main.startLifetime = engine::MinMaxFloat(0.2f);
    auto* watcher = object->AddComponent<Drizzle::ParticleSystemLifeCheck>();
    watcher->ItemStoppedCallback = &CountStopped;
    stoppedCalls = 0;
    watcher->Play();
    EXPECT_TRUE(watcher->IsPlaying());
    Frames(5);
    EXPECT_EQ(stoppedCalls, 0) << "still alive";
    Frames(60);
    EXPECT_EQ(stoppedCalls, 1);
    EXPECT_EQ(watcher->ItemStoppedCallback, nullptr);
    // A second full run ends with no callback set, so the count staying at 1 shows that the
    // watcher copes with the null it left behind.
    watcher->Play();
    Frames(60);
    EXPECT_EQ(stoppedCalls, 1) << "the callback was cleared";
}

}  // namespace
}  // namespace game_test
