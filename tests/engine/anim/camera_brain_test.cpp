/*
 * Checks how a CameraBrain picks among virtual cameras and moves the real camera between them.
 * Each test makes cameras with Vcam, changes priority, enabled state or position, and steps the
 * engine so that the brain can choose and blend. Results are read from the real camera's transform
 * and the brain's own state. With a blend time of 1 s and steps of 0.25 s, the frame that starts a
 * blend still shows the old view, and four more complete it.
 */
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animatable_property.h"
#include "engine/anim/camera_brain.h"
#include "engine/anim/virtual_camera.h"
#include "engine/core/time.h"

namespace engine::test {
namespace {

class CameraBrainTest : public AnimTest {
protected:
    CameraBrainTest() {
        camera = SceneObject::Create("Main Camera");
        brain = camera->AddComponent<CameraBrain>();
        brain->defaultBlendTime = 1.0f;
    }
    // Cameras are enabled in the order they are made, which decides between equal priorities.
    VirtualCamera* Vcam(const std::string& name, Vec3 position, int priority, float fov = 60) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(position);
        auto* vcam = o->AddComponent<VirtualCamera>();
        vcam->priority = priority;
        vcam->fieldOfView = fov;
        return vcam;
    }
    Vec3 Shown() const { return camera->GetTransform().Position(); }
    // Frames of a quarter second: four make the blend time.
    void Step(int n) { Frames(n, 0.25f); }

    SceneObject* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, BrainBlendsOverItsBlendTimeToTheHighestPriority) {
    VirtualCamera* a = Vcam("A", {0, 0, 0}, 10, 60);
    VirtualCamera* b = Vcam("B", {8, 0, 0}, 5, 40);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a) << "before the first camera phase: the camera it will cut to";
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_FALSE(brain->IsBlending()) << "the first camera is a cut";
    EXPECT_EQ(Shown(), Vec3::Zero());

    b->priority = 20;  // the runner level's switch: the new camera outranks the old
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(Shown(), Vec3::Zero()) << "the blend starts from what was shown";
    // Half of the blend: x is half of 8, and the field of view is half way from 60 to 40.
    Step(2);
    EXPECT_NEAR(Shown().x, 4.0f, 1e-5f) << "ease in-out passes the middle at half time";
    EXPECT_NEAR(brain->FieldOfView(), 50.0f, 1e-4f);
    // At t = 0.75 the easing gives 3 * 0.5625 - 2 * 0.421875 = 0.84375, and 8 times that is 6.75.
    Step(1);
    EXPECT_NEAR(Shown().x, 6.75f, 1e-5f) << "3t^2 - 2t^3 at t = 0.75";
    EXPECT_TRUE(brain->IsBlending());
    Step(1);
    EXPECT_EQ(Shown(), (Vec3{8, 0, 0}));
    EXPECT_FLOAT_EQ(brain->FieldOfView(), 40.0f);
    EXPECT_FALSE(brain->IsBlending()) << "done after exactly the blend time";
    EXPECT_FLOAT_EQ(brain->DefaultBlendTime(), 1.0f);
}

TEST_F(CameraBrainTest, OnlyEnabledCamerasOfActiveObjectsAreLiveAndTheLastEnabledWinsATie) {
    VirtualCamera* a = Vcam("A", {0, 0, 0}, 10);
    VirtualCamera* b = Vcam("B", {8, 0, 0}, 10);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    b->SetEnabled(false);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_TRUE(brain->IsBlending());
    // A is live and B still disabled, so this leaves no candidate and the blend from B must end as
    // well.
    a->GetSceneObject().SetActive(false);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_FALSE(brain->IsBlending());
    Vec3 held = Shown();
    Step(2);
    EXPECT_EQ(Shown(), held) << "with no live camera the brain stays where it is";
    a->GetSceneObject().SetActive(true);
    // A came back one line earlier, so B is again the last one enabled and wins the tie.
    b->SetEnabled(true);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    // Destroys the live camera itself; the brain must let go of it and fall back to A.
    SceneObject::DestroyImmediate(&b->GetSceneObject());
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
}

TEST_F(CameraBrainTest, BlendFollowsTheOldCameraAsItMovesAndFreezesTheViewWhenCutShort) {
    VirtualCamera* a = Vcam("A", {0, 0, 0}, 10);
    VirtualCamera* b = Vcam("B", {8, 0, 0}, 0);
    VirtualCamera* c = Vcam("C", {-8, 0, 0}, 0);
    Step(1);
    b->priority = 20;
    Step(1);
    // A is still the source of the running blend. Half way from its new x of 2 to 8 is 5.
    a->GetTransform().SetPosition({2, 0, 0});
    Step(2);
    EXPECT_NEAR(Shown().x, 5.0f, 1e-5f) << "half way from where A is now";
    // C takes over in the middle of a blend, so the new blend starts from the view at x = 5 and
    // not from a camera.
    c->priority = 30;
    Step(1);
    EXPECT_NEAR(Shown().x, 5.0f, 1e-5f);
    // A no longer feeds the blend, so this far move must not show: half way from 5 to -8 is -1.5.
    a->GetTransform().SetPosition({100, 0, 0});
    Step(2);
    EXPECT_NEAR(Shown().x, -1.5f, 1e-5f) << "half way from the frozen view to C";
    Step(2);
    EXPECT_EQ(Shown(), (Vec3{-8, 0, 0}));
}

TEST_F(CameraBrainTest, VirtualCameraFollowsAndLooksAtItsTargets) {
    SceneObject* runner = SceneObject::Create("Runner");
    VirtualCamera* follow = Vcam("Follow", {50, 50, 50}, 10);
    follow->follow = runner;
    follow->followOffset = {0, 2, -5};
    follow->lookAt = runner;
    follow->lookAtOffset = {0, 1, 0};
    runner->GetTransform().SetPosition({0, 0, 10});
    // The follow target replaces the camera's own starting position: {0, 0, 10} plus the offset
    // {0, 2, -5} is {0, 2, 5}.
    Step(1);
    EXPECT_EQ(Shown(), (Vec3{0, 2, 5}));
    Vec3 forward = camera->GetTransform().Forward();
    Vec3 toTarget = (Vec3{0, 1, 10} - Vec3{0, 2, 5}).Normalized();
    EXPECT_NEAR(Vec3::Dot(forward, toTarget), 1.0f, 1e-5f);

    follow->followDamping = 0.25f;
    runner->GetTransform().SetPosition({0, 0, 20});
    // Without damping z would jump from 5 to 20 - 5 = 15. With it, one step must land strictly
    // between the two.
    Step(1);
    float z = Shown().z;
    EXPECT_GT(z, 5.0f);
    EXPECT_LT(z, 15.0f) << "a damped camera lags behind";
}

TEST_F(CameraBrainTest, FieldOfViewReachesARegisteredCameraPropertyAndBlendsOnRealTimeWhenAsked) {
    // A Probe takes the place of a real lens: the brain finds the field of view by this property
    // name, so the setter shows what it wrote.
    AnimatableProperties::Add<Probe, float>(
        "Camera.fieldOfView", [](Probe& p, float v) { p.value = v; }, [](const Probe& p) { return p.value; });
    Probe* lens = camera->AddComponent<Probe>();
    brain->ignoreTimeScale = true;
    Vcam("Wide", {0, 0, 0}, 10, 70);
    VirtualCamera* narrow = Vcam("Narrow", {0, 0, 0}, 0, 30);
    Step(1);
    EXPECT_FLOAT_EQ(lens->value, 70.0f);
    Time::SetTimeScale(0);
    narrow->priority = 20;
    // One step starts the blend and four of 0.25 s finish it, all with the time scale at 0, so
    // only real time can have moved it.
    Step(5);
    EXPECT_FLOAT_EQ(lens->value, 30.0f);
}

}  // namespace
}  // namespace engine::test
