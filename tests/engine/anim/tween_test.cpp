/*
 * Drives tweens through whole frames of 0.125 s and checks what they write, when they finish and
 * what stops them. The fixture holds one object and a counter raised by completion callbacks, so
 * one number tells how many ran. Durations are multiples of the frame step, which fixes the frame
 * on which a tween ends: 0.5 s is four frames. The ease curves are sampled directly at the end,
 * without the fixture.
 */
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/tween.h"
#include "engine/core/time.h"

namespace engine::test {
namespace {

class TweenTest : public AnimTest {
protected:
    SceneObject* object = SceneObject::Create("Box");
    // Bound through object, so it has to be declared after it: members are initialised in
    // declaration order.
    Transform& transform = object->GetTransform();
    int completions = 0;
    std::function<void()> Count() {
        return [this] { ++completions; };
    }
};

TEST_F(TweenTest, TweenEndsExactlyOnItsEndValueAtItsDurationThenCallsBackOnce) {
    transform.SetPosition({0.1f, 0, 0});
    TweenHandle handle =
        Tween::Move(transform, {0.3f, 2, -1}, 0.5f).SetEase(Ease::OutElastic).OnComplete(Count());
    Frames(3);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_NE(transform.Position(), (Vec3{0.3f, 2, -1}));
    Frames(1);
    EXPECT_EQ(transform.Position(), (Vec3{0.3f, 2, -1})) << "exactly, whatever the ease";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.IsActive());
    // Moves the target away by hand; a tween that still wrote would pull it back.
    transform.SetPosition({5, 5, 5});
    Frames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(transform.Position(), (Vec3{5, 5, 5})) << "a finished tween writes no more";
}

TEST_F(TweenTest, KilledTweenStopsWhereItIsAndNeverCallsBack) {
    TweenHandle move = Tween::Move(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Count());
    Tween::Scale(transform, 2.0f, 1.0f).OnComplete(Count());
    Frames(2);
    EXPECT_TRUE(Tween::IsTweening(transform));
    EXPECT_EQ(Tween::Kill(transform), 2);
    EXPECT_FALSE(Tween::IsTweening(transform));
    EXPECT_FALSE(move.IsActive());
    // Ten frames are 1.25 s, longer than either tween had left, so a survivor would have called
    // back by now.
    Frames(10);
    EXPECT_EQ(completions, 0);
    // Two frames ran before the kill: 0.25 s of 1 s on the way to 4 is 1.0.
    EXPECT_FLOAT_EQ(transform.Position().x, 1.0f);

    TweenHandle again = Tween::Move(transform, {0, 0, 0}, 1.0f).OnComplete(Count());
    again.Kill(true);
    EXPECT_EQ(transform.Position(), Vec3::Zero()) << "kill with complete jumps to the end";
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AxesLimitTheTweenAndLeaveTheOthersToOtherWriters) {
    transform.SetLocalPosition({2, 0, 7});
    Tween::Move(transform, {0, 99, 99}, 0.5f, TweenSpace::Local, AXIS_X).SetEase(Ease::Linear);
    Frames(2);
    // Acts as the other writer half way through: it passes x on unchanged, sets y to 3 and raises
    // z from 7 to 8. The 99s given to the tween must not show up in either.
    transform.SetLocalPosition({transform.LocalPosition().x, 3, transform.LocalPosition().z + 1});
    Frames(2);
    EXPECT_EQ(transform.LocalPosition(), (Vec3{0, 3, 8}));

    Tween::Scale(transform, {1, 1, 0.25f}, 0.25f, AXIS_Z);
    // Set after the tween was started, so x and y must keep their 3 while z, written as 1 here, is
    // taken to 0.25.
    transform.SetLocalScale({3, 3, 1});
    Frames(2);
    EXPECT_EQ(transform.LocalScale(), (Vec3{3, 3, 0.25f}));
}

TEST_F(TweenTest, RotateTakesTheShortWayOrEveryDegreeAskedFor) {
    Tween::Rotate(transform, {0, 180, 0}, 0.5f, TweenSpace::Local).OnComplete(Count());
    Frames(4);
    // Measured as an angle because a quaternion and its negative are the same rotation, so
    // comparing components could fail on equal turns.
    EXPECT_NEAR(Quat::Angle(transform.LocalRotation(), Quat::Euler(0, 180, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(completions, 1);

    SceneObject* wheel = SceneObject::Create("Wheel");
    // By the shortest way 720 degrees would be no turn at all. Euler mode runs through the angles,
    // so 0.375 s of 1 s gives 0.375 * 720 = 270.
    Tween::Rotate(wheel->GetTransform(), {0, 0, 720}, 1.0f, TweenSpace::World, RotateMode::Euler)
        .SetEase(Ease::Linear);
    Frames(3);
    EXPECT_NEAR(Quat::Angle(wheel->GetTransform().Rotation(), Quat::Euler(0, 0, 270)), 0.0f, 1e-2f)
        << "three eighths of two turns";
}

TEST_F(TweenTest, DelayAndTimeScale) {
    float seen = -1;
    Tween::Value(0, 10, 0.5f, [&](float v) { seen = v; }).SetDelay(0.25f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_EQ(seen, -1.0f) << "nothing moves during the delay";
    // The delay uses up two of the three frames; the third gives 0.125 / 0.5 * 10 = 2.5.
    Frames(2);
    EXPECT_FLOAT_EQ(seen, 2.5f);

    float real = -1;
    Tween::Value(0, 1, 0.5f, [&](float v) { real = v; }).SetUnscaled().SetEase(Ease::Linear);
    // At scale 0 the unscaled tween still gets 0.25 s of its 0.5 s from the two frames.
    Time::SetTimeScale(0);
    Frames(2);
    EXPECT_FLOAT_EQ(seen, 2.5f) << "game-time tweens freeze at time scale 0";
    EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(TweenTest, TweenOfADestroyedTargetDiesSilently) {
    Probe* probe = object->AddComponent<Probe>();
    Tween::Move(transform, {1, 1, 1}, 1.0f).OnComplete(Count());
    Tween::Fade(*object, "Probe.tint", 0.0f, 1.0f).OnComplete(Count());
    Tween::DelayedCall(0.5f, Count(), probe);
    Frames(1);
    // The fixture's object and transform must not be used after this, so only the counter is
    // checked.
    SceneObject::DestroyImmediate(object);
    Frames(10);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, PropertyTweensReachComponentsAndDieWithTheirObjectsKill) {
    Probe* probe = object->AddComponent<Probe>();
    probe->tint = Color{1, 0, 0, 1};
    Tween::Fade(*object, "Probe.tint", 0.0f, 0.25f).OnComplete(Count());
    Tween::Property(*object, "Probe.weight", AnimValue::Of(50.0f), 0.25f, 1).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(probe->tint, (Color{1, 0, 0, 0})) << "a fade changes only the alpha";
    EXPECT_FLOAT_EQ(probe->weights[1], 50.0f);
    EXPECT_EQ(completions, 1);

    Tween::Tint(*object, "Probe.tint", Color::White(), 1.0f).OnComplete(Count());
    // The fade and the weight tween have already ended, which leaves only the tint to count.
    EXPECT_EQ(Tween::Kill(*object), 1) << "killing the object's tweens reaches its components'";

    // Neither call can reach its property: no component goes by the first name, and the bare
    // object has no Probe. Each logs an error and returns an inactive handle.
    EXPECT_FALSE(Tween::Tint(*object, "Nope.color", Color::White(), 1.0f).IsActive());
    EXPECT_FALSE(Tween::Tint(*SceneObject::Create("Bare"), "Probe.tint", Color::White(), 1.0f).IsActive());
    EXPECT_EQ(log.Of(LogLevel::Error).size(), 2u);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelayUnlessItsOwnerIsKilled) {
    Tween::DelayedCall(0.25f, Count(), object);
    Tween::DelayedCall(0.25f, Count());
    Frames(1);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 2);
    Tween::DelayedCall(0.25f, Count(), object);
    // Reaches the pending call because object was given as its owner.
    Tween::Kill(*object);
    Frames(4);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, CallbackMayStartTheNextTweenOnTheSameTarget) {
    // The win turn: when the rotation completes the next step begins.
    Tween::Rotate(transform, {0, 90, 0}, 0.25f).OnComplete([this] {
        Tween::Move(transform, {0, 0, 1}, 0.25f).OnComplete(Count());
    });
    Frames(2);
    // The rotation ended on the second frame, so what is still tweening is the move its callback
    // started.
    EXPECT_TRUE(Tween::IsTweening(transform));
    Frames(2);
    EXPECT_EQ(transform.Position(), (Vec3{0, 0, 1}));
    EXPECT_EQ(completions, 1);
}

struct EaseCase {
    Ease ease;
    // Expected value at t = 0.5. An In ease and its Out partner add up to 1, such as 0.25 and 0.75
    // for the Quad pair, and the InOut ones give 0.5.
    float atHalf;
};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
        // The exact 1 at t = 1 could come from a special case, so a point just before it is
        // checked too.
        EXPECT_NEAR(EaseValue(c.ease, 0.999f), 1.0f, 0.02f) << "no jump at the end";
    }
}

}  // namespace
}  // namespace engine::test
