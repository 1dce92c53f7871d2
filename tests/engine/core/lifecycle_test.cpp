/*
 * Drives scene objects and their components through whole frames and checks the order in which
 * hooks are called. Recorder components append "object.hook" lines to one shared journal, so a
 * test builds objects, calls Frames(n) and compares the journal with an exact list. The journal
 * keeps growing, so tests clear it between phases to see only what the last step caused. Thrower
 * extends Recorder to raise an error from one chosen hook.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/scene_manager.h"
#include "log_capture.h"
#include "test_components.h"

namespace engine::test {
namespace {

using Strings = std::vector<std::string>;

// The dot before the hook name ties the match to the start of the hook, so dropping "Update" would
// keep "A.FixedUpdate". The lines that remain keep their order.
Strings Without(const Strings& journal, const std::string& hook) {
    Strings out;
    for (const auto& line : journal)
        if (line.find("." + hook) == std::string::npos) out.push_back(line);
    return out;
}

class LifecycleTest : public EngineTest {};

// Throws from the one hook it is told to, and records every hook it reaches.
class Thrower : public Recorder {
public:
    // Shared by every Thrower, so it must be set before AddComponent, which can already run Awake
    // and OnEnable.
    static inline std::string failing;
    void Awake() override { Run("Awake"); }
    void OnEnable() override { Run("OnEnable"); }
    void Start() override { Run("Start"); }
    void Update() override { Run("Update"); }
    void LateUpdate() override { Run("LateUpdate"); }
    void FixedUpdate() override { Run("FixedUpdate"); }
    void OnDisable() override { Run("OnDisable"); }
    void OnDestroy() override { Run("OnDestroy"); }
    void OnApplicationPause(bool) override { Run("OnApplicationPause"); }
    void OnApplicationQuit() override { Run("OnApplicationQuit"); }

private:
    // The hook is noted before the throw, so the journal shows that even the failing hook was
    // reached.
    void Run(const std::string& hook) {
        Note(hook);
        if (hook == failing) throw std::runtime_error("disk refused");
    }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable"}));
    Journal().clear();
    Frames(1);
    // No fixed step has come due in the first 1/60 s; Start comes before the first Update.
    EXPECT_EQ(Journal(), (Strings{"A.Start", "A.Update", "A.LateUpdate"}));
    Journal().clear();
    // After two frames 1/30 s has passed, which is more than one 0.02 s fixed step and less than
    // two, so exactly one FixedUpdate comes, ahead of Update.
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentsFirstOnActivationChildrenFirstOnDeactivationAndDestruction) {
    SceneObject* parent = SceneObject::Create("P");
    // The parent goes inactive before anything is attached, so Awake is still owed to both
    // recorders.
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("C", &parent->GetTransform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty()) << "nothing wakes on an inactive object";

    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    Journal().clear();

    parent->SetActive(false);
    EXPECT_EQ(Journal(), (Strings{"C.OnDisable", "P.OnDisable"}));
    Journal().clear();

    parent->SetActive(true);
    SceneObject::DestroyImmediate(parent);
    // Reactivation added two OnEnable lines that are filtered out here. The list has no Awake
    // either, since Awake runs once per component and not on each activation.
    EXPECT_EQ(Without(Journal(), "OnEnable"),
              (Strings{"C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    SceneObject* a = SceneObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    // Disabling before the first frame leaves Start still to come, and the clear below drops the
    // lines made so far.
    r->SetEnabled(false);
    Journal().clear();
    Frames(2);
    EXPECT_TRUE(Journal().empty());
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ReferencesReadAbsentOnceDestroyed) {
    SceneObject* a = SceneObject::Create("A");
    Ref<SceneObject> objectRef(a);
    Ref<Recorder> componentRef(a->AddComponent<Recorder>());
    ASSERT_TRUE(objectRef && componentRef);

    SceneObject::Destroy(a);
    EXPECT_TRUE(objectRef) << "a deferred destroy waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);

    SceneObject* b = SceneObject::Create("B");
    Ref<SceneObject> bRef(b);
    SceneObject::DestroyImmediate(b);
    EXPECT_FALSE(bRef) << "destroy now reads absent at once";
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    SceneObject* a = SceneObject::Create("A");
    Ref<SceneObject> ref(a);
    // At 1/60 s a frame, 29 frames make about 0.483 s and 31 make about 0.517 s. Checking on
    // either side of frame 30 keeps rounding at exactly 0.5 s from deciding the result.
    SceneObject::Destroy(a, 0.5f);
    Frames(29);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentDestroyedDuringUpdateOfAnotherIsSkipped) {
    struct Killer : Component {
        Ref<Component> victim;
        void Update() override { Component::Destroy(victim.Get()); }
    };
    SceneObject* a = SceneObject::Create("A");
    auto* killer = a->AddComponent<Killer>();
    SceneObject* b = SceneObject::Create("B");
    killer->victim = b->AddComponent<Recorder>();
    Frames(1);  // both start; the killer updates first
    // B.Start is present because both components start before either is updated. B.Update and
    // B.LateUpdate are missing, and the teardown hooks still run before the frame ends.
    EXPECT_EQ(Journal(), (Strings{"B.Awake", "B.OnEnable", "B.Start", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(LifecycleTest, ReparentKeepsOrDropsWorldPose) {
    SceneObject* parent = SceneObject::Create("P");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    SceneObject* child = SceneObject::Create("C");
    child->GetTransform().SetPosition({1, 2, 3});

    // Keeping the world pose means solving for the local one: (1 - 10) / 2 = -4.5 on x.
    child->GetTransform().SetParent(&parent->GetTransform(), true);
    Vec3 p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(child->GetTransform().LocalPosition().x, -4.5f, 1e-5);

    // Without keeping the pose, detaching leaves local x at -4.5 as the root position, and
    // attaching again gives 10 + 2 * -4.5 = 1.
    child->GetTransform().SetParent(nullptr, false);
    child->GetTransform().SetParent(&parent->GetTransform(), false);
    p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, 10 + 2 * -4.5f, 1e-4) << "local values kept, so the world pose moves";
    EXPECT_EQ(child->Path(), "P/C");
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<Recorder>();
    Frames(60);
    auto count = [] { return std::count(Journal().begin(), Journal().end(), std::string("A.FixedUpdate")); };
    // 60 frames of 1/60 s make one second, and 50 steps in it mean a fixed step of 0.02 s.
    EXPECT_EQ(count(), 50);
    Journal().clear();
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_GT(Time::UnscaledDeltaTime(), 0.0f);
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsFlagsAndReparenting) {
    SceneObject* root = SceneObject::Create("R");
    SceneObject* mid = SceneObject::Create("M", &root->GetTransform());
    SceneObject* leaf = SceneObject::Create("L", &mid->GetTransform());
    SceneObject* other = SceneObject::Create("O");
    struct Step {
        const char* what;
        std::function<void()> act;
        bool midActive, leafActive;
    };
    // The steps build on one another, so their order matters. An object is active in the hierarchy
    // only if its own flag and those of all its ancestors are on: after "root on" the leaf stays
    // inactive through its own flag, and a move to another parent changes the answer without
    // touching a flag.
    const Step steps[] = {
        {"root off", [&] { root->SetActive(false); }, false, false},
        {"leaf off under an inactive root", [&] { leaf->SetActive(false); }, false, false},
        {"root on, leaf still off", [&] { root->SetActive(true); }, true, false},
        {"leaf on", [&] { leaf->SetActive(true); }, true, true},
        {"other off", [&] { other->SetActive(false); }, true, true},
        {"mid moved under the inactive other", [&] { mid->GetTransform().SetParent(&other->GetTransform()); },
         false, false},
        {"mid made a root", [&] { mid->GetTransform().SetParent(nullptr); }, true, true},
        {"leaf moved under the inactive other",
         [&] { leaf->GetTransform().SetParent(&other->GetTransform()); }, true, false},
        {"leaf made first of other's children",
         [&] {
             // A second child gives the index something to change: the leaf goes to 1 as the last
             // sibling, then back to 0.
             SceneObject::Create("Sibling", &other->GetTransform());
             leaf->GetTransform().SetAsLastSibling();
             leaf->GetTransform().SetSiblingIndex(0);
             EXPECT_EQ(leaf->GetTransform().SiblingIndex(), 0);
         },
         true, false},
        {"other on", [&] { other->SetActive(true); }, true, true},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(mid->ActiveInHierarchy(), s.midActive) << s.what;
        EXPECT_EQ(leaf->ActiveInHierarchy(), s.leafActive) << s.what;
    }
}

TEST_F(LifecycleTest, ComponentLookupsFollowAddsAndDestruction) {
    struct Other : Component {};
    SceneObject* o = SceneObject::Create("A");
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    auto* first = o->AddComponent<Recorder>();
    EXPECT_EQ(o->GetComponent<Recorder>(), first) << "an absent result is not kept past an add";
    EXPECT_EQ(o->GetComponent<Component>(), first) << "a base type finds the first that derives";
    auto* second = o->AddComponent<Recorder>();
    o->AddComponent<Other>();
    EXPECT_EQ(o->GetComponent<Recorder>(), first);
    // The destroy is deferred to the end of the frame, yet lookups must pass over the marked
    // component from here on.
    Component::Destroy(first);
    EXPECT_EQ(o->GetComponent<Recorder>(), second)
        << "a destroyed component is not found, even before it goes";
    Frames(1);
    EXPECT_EQ(o->GetComponent<Recorder>(), second);
    EXPECT_EQ(o->GetComponent<Component>(), second);
    EXPECT_EQ(o->GetComponents<Recorder>().size(), 1u);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(LifecycleTest, AnErrorThrownFromAHookIsLoggedWithItsObjectAndTheRunGoesOn) {
    const char* hooks[] = {"Awake",
                           "OnEnable",
                           "Start",
                           "Update",
                           "LateUpdate",
                           "FixedUpdate",
                           "OnDisable",
                           "OnDestroy",
                           "OnApplicationPause",
                           "OnApplicationQuit"};
    for (const char* hook : hooks) {
        SCOPED_TRACE(hook);
        LogCapture log;
        Thrower::failing = hook;
        SceneObject* parent = SceneObject::Create("P");
        SceneObject* child = SceneObject::Create("Bad", &parent->GetTransform());
        child->AddComponent<Thrower>();
        auto* after = child->AddComponent<Recorder>();
        // Three frames last 0.05 s, enough for a 0.02 s fixed step to come due. Together with the
        // pause, quit and destroy calls below, each of the ten hooks is reached at least once.
        Frames(3);
        engine.SendApplicationPause(true);
        engine.SendApplicationQuit();
        SceneObject::DestroyImmediate(parent);
        EXPECT_TRUE(after->IsDestroyed());
        std::vector<std::string> errors = log.Messages(LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        // Only the first error is compared, because a hook such as Update fails again in each
        // frame.
        EXPECT_EQ(errors[0], std::string(hook) + " on P/Bad failed: disk refused");
        // The next component on the object still got its frame.
        EXPECT_NE(std::find(Journal().begin(), Journal().end(), "Bad.LateUpdate"), Journal().end());
        Journal().clear();
    }
    // The name is static and would outlive this test, making later Throwers fail.
    Thrower::failing.clear();
}

}  // namespace
}  // namespace engine::test
