/*
 * Plays controllers written as inline JSON and checks states, triggers, bools, events and curves
 * frame by frame. A test builds its object with Make, changes parameters or calls Play, and then
 * runs frames; requests take effect only when a frame advances the Animator. Frames last 0.125 s,
 * which floats hold exactly, so many expected values can be compared without a tolerance. Results
 * are read from the Animator's state info, the Probe's recorded calls and the properties the
 * curves wrote.
 */
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"

namespace engine::test {
namespace {

// The view pattern: triggers Show and Hide from any state, events at the ends of the clips.
const char* VIEW = R"({
  "type": "AnimatorController",
  "parameters": [ { "name": "Show", "type": "trigger" }, { "name": "Hide", "type": "trigger" } ],
  "states": [
    { "name": "Hidden" },
    { "name": "Show", "clip": {
        "length": 0.5,
        "curves": [ { "path": "Panel", "property": "Transform.localScale",
                      "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [1, 1, 1] } ] } ],
        "events": [ { "time": 0.5, "function": "OnEndPlayingAnimShow" },
                    { "time": 0, "function": "OnStartPlayingAnimShow" } ] } },
    { "name": "Hide", "clip": { "length": 0.25, "events": [ { "time": 0.25, "function": "Note",
      "argument": "hidden" } ] } }
  ],
  "transitions": [
    { "from": "AnyState", "to": "Show", "conditions": [ { "trigger": "Show" } ] },
    { "from": "AnyState", "to": "Hide", "conditions": [ { "trigger": "Hide" } ] }
  ]
})";

class AnimatorTest : public AnimTest {
protected:
    // Builds the object with a child named Panel, the path several curves use, before the first
    // frame runs. The pointers kept here are raw, so they must not be used once the object is
    // destroyed.
    void Make(const char* json) {
        object = Animated("View", Controller(json));
        panel = SceneObject::Create("Panel", &object->GetTransform());
        animator = object->GetComponent<Animator>();
        probe = object->GetComponent<Probe>();
    }
    std::string State() const { return animator->GetCurrentStateInfo().name; }
    // Time in the state divided by the clip's length. It goes on past 1 after the clip has ended
    // or looped.
    float Normalized() const { return animator->GetCurrentStateInfo().normalizedTime; }

    SceneObject* object = nullptr;
    SceneObject* panel = nullptr;
    Animator* animator = nullptr;
    Probe* probe = nullptr;
};

TEST_F(AnimatorTest, TriggerEntersStateAndTheEventAtTheClipEndCallsTheNamedMethodOnce) {
    Make(VIEW);
    Frames(1);
    EXPECT_EQ(State(), "Hidden");
    animator->SetTrigger("Show");
    // The trigger is used and the new state advances within the same frame: 0.125 s of a 0.5 s
    // clip is 0.25.
    Frames(1);
    EXPECT_EQ(State(), "Show");
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);
    // The clip lists its end event first, so this also shows that events fire by their time and
    // not by their place in the list.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"OnStartPlayingAnimShow"}))
        << "the entry event fires on entry";
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0.25f);
    // Now at 0.375 s of 0.5 s, one frame short of the end event.
    Frames(2);
    EXPECT_EQ(probe->Count("OnEndPlayingAnimShow"), 0);
    Frames(1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"OnStartPlayingAnimShow", "OnEndPlayingAnimShow"}));
    EXPECT_EQ(panel->GetTransform().LocalScale(), Vec3::One()) << "the last key is written exactly";
    // Eight frames in all make 1 s, twice the clip's length, hence the normalized time of 2 below.
    Frames(4);
    EXPECT_EQ(probe->calls.size(), 2u) << "a clip that has ended holds its last pose and fires nothing more";
    EXPECT_FLOAT_EQ(Normalized(), 2.0f);
    EXPECT_EQ(panel->GetTransform().LocalScale(), Vec3::One());

    animator->SetTrigger("Hide");
    // The Hide clip lasts 0.25 s, so the second frame lands exactly on its event.
    Frames(2);
    EXPECT_EQ(State(), "Hide");
    EXPECT_EQ(probe->Count("Note:hidden"), 1) << "the event's argument reaches the method";
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesItUnlessReset) {
    Make(VIEW);
    animator->SetTrigger("Show");
    Frames(1);
    // AnyState does not restart the state it leads to, so the second Show stays set...
    animator->SetTrigger("Show");
    Frames(2);
    EXPECT_EQ(probe->Count("OnStartPlayingAnimShow"), 1);
    // ...and is used once Hide has left Show.
    animator->SetTrigger("Hide");
    // Show and Hide are both set here. Show's transition is listed first but leads to the current
    // state, so Hide is taken and Show stays set for the next frame.
    Frames(1);
    EXPECT_EQ(State(), "Hide");
    Frames(1);
    EXPECT_EQ(State(), "Show");
    EXPECT_EQ(probe->Count("OnStartPlayingAnimShow"), 2);

    animator->SetTrigger("Hide");
    Frames(1);
    animator->SetTrigger("Show");
    // The reset comes before any frame could use the trigger. Show would otherwise be entered on
    // the next frame, since AnyState may leave Hide at any time.
    animator->ResetTrigger("Show");
    Frames(3);
    EXPECT_EQ(State(), "Hide");
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheValue) {
    // A bool condition without a "value" asks for true, as the first condition of Idle to Run
    // does.
    Make(R"({
      "type": "AnimatorController",
      "parameters": [ { "name": "run", "type": "bool" }, { "name": "show", "type": "bool",
        "default": true } ],
      "states": [ { "name": "Idle" }, { "name": "Run" } ],
      "transitions": [
        { "from": "Idle", "to": "Run", "conditions": [ { "bool": "run" }, { "bool": "show",
          "value": true } ] },
        { "from": "Run", "to": "Idle", "conditions": [ { "bool": "run", "value": false } ] }
      ]
    })");
    EXPECT_FALSE(animator->GetBool("run"));
    EXPECT_TRUE(animator->GetBool("show")) << "a bool starts at its default";
    // `show` already holds and `run` does not, so Idle must stay.
    Frames(2);
    EXPECT_EQ(State(), "Idle");
    animator->SetBool("run", true);
    EXPECT_TRUE(animator->GetBool("run"));
    Frames(1);
    EXPECT_EQ(State(), "Run");
    // Unlike a trigger, a bool is not used up by the transition it allows. Run's only way out asks
    // for false, so more frames change nothing.
    Frames(3);
    EXPECT_EQ(State(), "Run") << "a bool holds its value";
    animator->SetBool("run", false);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    // `show` is cleared before `run` is set, so no frame sees both conditions true.
    animator->SetBool("show", false);
    animator->SetBool("run", true);
    Frames(1);
    EXPECT_EQ(State(), "Idle") << "every condition of a transition must hold";
}

// The end flower: playback speed 0, then the state placed at chosen normalized times.
const char* FLOWER = R"({
  "type": "AnimatorController",
  "parameters": [ { "name": "action", "type": "trigger" } ],
  "states": [
    { "name": "Idle" },
    { "name": "bigflower", "clip": {
        "curves": [ { "property": "Probe.value", "keys": [ { "time": 0, "value": 0 }, { "time": 2,
          "value": 100 } ] } ],
        "events": [ { "time": 0.5, "function": "Note", "argument": "early" },
                    { "time": 1.5, "function": "Note", "argument": "late" } ] } }
  ],
  "transitions": [ { "from": "Idle", "to": "bigflower", "conditions": [ { "trigger": "action" } ] } ]
})";

// The clip gives no length, so its last key at 2 s sets it: normalized 0.1 is 0.2 s, where the
// curve has the value 10.
TEST_F(AnimatorTest, PlayPlacesTheStateAtANormalizedTimeAndSpeedZeroHoldsIt) {
    Make(FLOWER);
    Frames(1);
    animator->speed = 0;
    // The trigger alone would enter bigflower at its start. Ending at 0.1 shows that Play decides
    // the position even with the transition pending.
    animator->SetTrigger("action");
    animator->Play("bigflower", 0, 0.1f);
    EXPECT_EQ(State(), "Idle") << "Play takes effect at the next advance";
    Frames(1);
    EXPECT_EQ(State(), "bigflower");
    EXPECT_NEAR(Normalized(), 0.1f, 1e-6f);
    EXPECT_NEAR(probe->value, 10.0f, 1e-4f);
    EXPECT_TRUE(probe->calls.empty()) << "events before the time played from do not fire";
    // Jumps from 0.2 s to 1.2 s, over the event at 0.5 s. A jump does not count as playing the
    // time between, so "early" stays silent.
    animator->Play("bigflower", 0, 0.6f);
    Frames(3);
    EXPECT_NEAR(Normalized(), 0.6f, 1e-6f);
    EXPECT_NEAR(probe->value, 60.0f, 1e-4f);
    EXPECT_TRUE(probe->calls.empty());
    animator->speed = 1;
    // Three frames go from 1.2 s to 1.575 s: the value is 100 * 1.575 / 2 = 78.75, and the event
    // at 1.5 s is passed on the way.
    Frames(3);
    EXPECT_NEAR(probe->value, 78.75f, 1e-4f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Note:late"}));
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateOrLayerWarnsOnceAndChangesNothing) {
    Make(FLOWER);
    animator->Play("nope");
    animator->Play("nope");
    // The state exists but layer 1 does not, so this request is refused too.
    animator->Play("bigflower", 1, 0.0f);
    animator->SetTrigger("nope");
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    // Four bad calls give three warnings: the repeated state name counts once, and the layer and
    // the unknown trigger add one each.
    EXPECT_EQ(log.Of(LogLevel::Warning).size(), 3u);
}

TEST_F(AnimatorTest, ExitTimeTransitionLeavesWhenTheClipHasPlayed) {
    Make(R"({
      "type": "AnimatorController",
      "parameters": [ { "name": "pulse", "type": "trigger" } ],
      "states": [ { "name": "Idle" }, { "name": "Pulse", "clip": { "length": 0.25 } } ],
      "transitions": [
        { "from": "Idle", "to": "Pulse", "conditions": [ { "trigger": "pulse" } ] },
        { "from": "Pulse", "to": "Idle", "exitTime": 1 }
      ]
    })");
    animator->SetTrigger("pulse");
    // The first frame enters Pulse and plays half of its 0.25 s, the second reaches the end. The
    // state is still Pulse then, because the exit is taken on the next advance.
    Frames(2);
    EXPECT_EQ(State(), "Pulse");
    EXPECT_FLOAT_EQ(Normalized(), 1.0f);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
}

// Three frames stop at 0.375 s of the 0.5 s loop, so the value is 0.75; the fourth lands on the
// seam and must read the first key, not the last.
TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryLoopAndWrapsItsCurves) {
    Make(R"({
      "type": "AnimatorController",
      "states": [ { "name": "Walk", "clip": {
          "length": 0.5, "loop": true,
          "curves": [ { "property": "Probe.value", "keys": [ { "time": 0, "value": 0 }, { "time": 0.5,
            "value": 1 } ] } ],
          "events": [ { "time": 0.25, "function": "Note", "argument": "step" },
                      { "time": 0.4, "function": "Nobody" } ] } } ]
    })");
    Frames(3);
    EXPECT_FLOAT_EQ(probe->value, 0.75f);
    Frames(1);
    EXPECT_FLOAT_EQ(probe->value, 0.0f) << "the end of a loop is the start of the next";
    // Eight frames are 1 s, or two loops. The step event is passed at 0.25 s and 0.75 s, and the
    // normalized time keeps the count of loops.
    Frames(4);
    EXPECT_EQ(probe->Count("Note:step"), 2);
    EXPECT_FLOAT_EQ(Normalized(), 2.0f);
    // The event named Nobody is passed in both loops, yet the missing receiver is reported a
    // single time.
    EXPECT_EQ(log.Of(LogLevel::Warning).size(), 1u) << "an event without receiver warns once";
}

TEST_F(AnimatorTest, EventThatDestroysTheObjectEndsTheAdvanceSafely) {
    // Both events share one time, so destruction happens while another event of the same advance
    // is still due. The curve on Panel adds a target that goes away with the object.
    Make(R"({
      "type": "AnimatorController",
      "states": [ { "name": "Die", "clip": {
          "curves": [ { "path": "Panel", "property": "Transform.localPosition",
                        "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 1, 0] } ] } ],
          "events": [ { "time": 0.125, "function": "DestroyObject" }, { "time": 0.125, "function": "Note",
            "argument": "after" } ] } } ]
    })");
    // The raw pointer cannot tell that its object is gone, but a Ref turns false. `object`,
    // `panel`, `animator` and `probe` must not be used after the frames below.
    Ref<SceneObject> ref(object);
    Frames(3);
    EXPECT_FALSE(ref);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsStateAndResumes) {
    Make(FLOWER);
    animator->Play("bigflower");
    // Two frames are 0.25 s of the 2 s clip, normalized 0.125. The four frames while disabled must
    // add nothing to it.
    Frames(2);
    animator->SetEnabled(false);
    Frames(4);
    EXPECT_FLOAT_EQ(Normalized(), 0.125f);
    // Switching the object off and on must not send the Animator back to its first state; the two
    // frames after it continue from 0.125 to 0.25.
    object->SetActive(false);
    object->SetActive(true);
    animator->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(State(), "bigflower");
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
    Make(FLOWER);
    // Both Animators share one controller, so the current state and time must belong to each
    // Animator and not to the asset.
    SceneObject* other = Animated("Other", animator->controller);
    Animator* paused = other->GetComponent<Animator>();
    animator->unscaledTime = true;
    animator->Play("bigflower");
    paused->Play("bigflower");
    // Set before the first frame, so both Play requests are taken while time stands still. Four
    // frames give the unscaled Animator 0.5 s of 2 s, normalized 0.25, and the other stays at 0.
    Time::SetTimeScale(0);
    Frames(4);
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);
    EXPECT_FLOAT_EQ(paused->GetCurrentStateInfo().normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, CurvesWriteChildrenComponentsChannelsIndicesAndTheActiveFlag) {
    Make(R"({
      "type": "AnimatorController",
      "states": [ { "name": "Pop", "clip": {
          "length": 1,
          "curves": [
            { "path": "Panel/Badge", "property": "SceneObject.active", "keys": [ { "time": 0,
              "value": true }, { "time": 0.5, "value": false } ] },
            { "path": "Panel", "property": "Probe.tint", "component": "a", "keys": [ { "time": 0,
              "value": 1 }, { "time": 1, "value": 0 } ] },
            { "path": "Panel", "property": "Probe.weight", "index": 2, "interpolation": "smooth",
              "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 100 } ] },
            { "path": "Missing", "property": "Transform.localScale", "keys": [ { "time": 0,
              "value": [2, 2, 2] } ] },
            { "property": "Transform.localEulerAngles", "keys": [ { "time": 0, "value": [0, 0, 0] },
              { "time": 1, "value": [0, 360, 0] } ] }
          ] } } ]
    })");
    SceneObject* badge = SceneObject::Create("Badge", &panel->GetTransform());
    // The root has a Probe of its own from Animated. This second one is what the curves with the
    // path Panel must write.
    Probe* panelProbe = panel->AddComponent<Probe>();
    panelProbe->tint = Color{0.5f, 0.25f, 1.0f, 1.0f};
    // At 0.25 s of 1 s: alpha is 0.75, the smooth weight is 100 * (3 * 0.0625 - 2 * 0.015625) =
    // 15.625, and the turn is 360 / 4 = 90 degrees.
    Frames(2);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_FLOAT_EQ(panelProbe->tint.a, 0.75f);
    EXPECT_FLOAT_EQ(panelProbe->tint.r, 0.5f) << "channels the curve does not name are left alone";
    EXPECT_FLOAT_EQ(panelProbe->weights[2], 15.625f) << "smooth: 3t^2 - 2t^3 at t = 0.25";
    EXPECT_FLOAT_EQ(panelProbe->weights[0], 0.0f);
    EXPECT_NEAR(object->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    // Reaches 0.5 s, the time of the key that switches Badge off.
    Frames(2);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(log.Of(LogLevel::Warning).size(), 1u)
        << "a curve without target warns once and the rest still play";
}

}  // namespace
}  // namespace engine::test
