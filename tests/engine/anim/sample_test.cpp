// The animation sample (assets/samples/anim) runs headless and does what its scene says.
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animator.h"
#include "engine/anim/camera_brain.h"
#include "engine/anim/virtual_camera.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_types.h"

namespace engine::test {
namespace {

// One switch: the name that came into view and the time, in seconds, at the end of the first frame
// that showed it.
struct Change {
    std::string to;
    float at;
};

TEST(AnimSampleTest, StageCyclesItsStatesAndTheBrainFollowsTheCloseUp) {
    // Declared before the engine, so that it is there when the engine starts and is destroyed
    // after it.
    LogLines log;
    EngineConfig config;
    config.assetsDir = std::string(DRIZZLE_ASSETS_DIR) + "/samples/anim";
    Engine engine(config);
    RegisterAnimTestTypes();
    RegisterRenderTypes();
    ASSERT_TRUE(SceneManager::Get().LoadSceneNow("anim_sample", LoadSceneMode::Single));
    auto* animator = SceneObject::Find("Stage")->GetComponent<Animator>();
    auto* brain = SceneObject::Find("Main Camera")->GetComponent<CameraBrain>();
    SceneObject* lid = SceneObject::Find("Stage/Crate/Lid");

    std::vector<Change> states, cameras;
    bool lidHidden = false;
    const float dt = 1.0f / 60.0f;
    // 360 frames are 6 s: one full cycle of 1 + 1.5 + 2 = 4.5 s and the first 1.5 s of the next,
    // ending before Spin would come again at 7 s.
    for (int frame = 1; frame <= 360; ++frame) {
        engine.RunFrame(dt);
        // Multiplying the frame number avoids the rounding error that adding dt 360 times would
        // gather.
        const float now = static_cast<float>(frame) * dt;
        std::string state = animator->GetCurrentStateInfo().name;
        if (states.empty() || states.back().to != state) states.push_back({state, now});
        VirtualCamera* live = brain->ActiveVirtualCamera();
        std::string camera = live ? live->Name() : "none";
        if (cameras.empty() || cameras.back().to != camera) cameras.push_back({camera, now});
        // Latched, because the lid is visible again by the last frame.
        lidHidden = lidHidden || !lid->ActiveSelf();
    }

    // The first entry is recorded at 1/60 s rather than 0, which the tolerance of 0.1 s below
    // takes in.
    const Change expectedStates[] = {
        {"Intro", 0}, {"Bounce", 1.0f}, {"Spin", 2.5f}, {"Intro", 4.5f}, {"Bounce", 5.5f}};
    ASSERT_EQ(states.size(), std::size(expectedStates));
    for (size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(states[i].to, expectedStates[i].to);
        // Each transition starts on the frame after the one that ended the clip.
        EXPECT_NEAR(states[i].at, expectedStates[i].at, 0.1f) << states[i].to;
    }
    const Change expectedCameras[] = {{"CamWide", 0}, {"CamClose", 2.5f}, {"CamWide", 4.5f}};
    ASSERT_EQ(cameras.size(), std::size(expectedCameras));
    for (size_t i = 0; i < cameras.size(); ++i) {
        EXPECT_EQ(cameras[i].to, expectedCameras[i].to);
        EXPECT_NEAR(cameras[i].at, expectedCameras[i].at, 0.1f) << cameras[i].to;
    }
    EXPECT_TRUE(lidHidden) << "the spin hides the lid for half a second";
    EXPECT_TRUE(lid->ActiveSelf());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Of(LogLevel::Warning).empty()) << log.Of(LogLevel::Warning).front();
}

}  // namespace
}  // namespace engine::test
