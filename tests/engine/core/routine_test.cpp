/*
 * Runs coroutines on a component and checks in which frame each wait lets them go on. A test
 * starts a routine, which runs at once up to its first real wait, then advances with Frames and
 * compares the log, where Say stamps each entry with the frame number. Stopping is covered too: a
 * routine must go when its component is disabled or destroyed, or when it throws.
 */
#include <gtest/gtest.h>

#include "engine/core/async_operation.h"
#include "test_components.h"

namespace engine::test {
namespace {

using Strings = std::vector<std::string>;

class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;
    AsyncOperationPtr operation;

    void Say(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::FrameCount())); }

    // None of these waits has anything to wait for, a null operation included, so the routine runs
    // to its end inside StartRoutine, which then returns 0.
    Routine ReadyWaits() {
        Say("begin");
        co_await WaitUntil{[] { return true; }};
        co_await WaitSeconds{0};
        co_await WaitOperation{nullptr};
        Say("end");
    }
    Routine FrameAndCondition() {
        co_await WaitFrame{};
        Say("frame");
        co_await WaitUntil{[this] { return flag; }};
        Say("flag");
    }
    Routine Scaled() {
        co_await WaitSeconds{1.0f};
        Say("scaled");
    }
    Routine Real() {
        co_await WaitRealSeconds{1.0f};
        Say("real");
    }
    Routine EndOfFrame() {
        co_await WaitEndOfFrame{};
        Say("eof");
    }
    // The name is taken by value so the coroutine keeps its own copy across the wait.
    Routine Child(std::string name) {
        Say(name + " start");
        co_await WaitFrame{};
        Say(name + " end");
    }
    Routine Parent() {
        co_await Child("a");
        Say("between");
        co_await Child("b");
        Say("parent end");
    }
    Routine Forever() {
        for (;;) {
            Say("tick");
            co_await WaitFrame{};
        }
    }
    // The operation must be set before the routine starts, since a null one would count as
    // finished.
    Routine WaitsForOperation() {
        co_await WaitOperation{operation};
        Say("done");
    }
    Routine Throws() {
        co_await WaitFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public EngineTest {
protected:
    Runner* MakeRunner() {
        SceneObject* o = SceneObject::Create("R");
        return o->AddComponent<Runner>();
    }
};

TEST_F(RoutineTest, ReadyWaitsCostNoFrame) {
    Runner* r = MakeRunner();
    EXPECT_EQ(r->StartRoutine(r->ReadyWaits()), 0u) << "ended at once";
    EXPECT_EQ(r->log, (Strings{"begin@0", "end@0"}));
}

TEST_F(RoutineTest, FrameAndConditionWaits) {
    Runner* r = MakeRunner();
    RoutineId id = r->StartRoutine(r->FrameAndCondition());
    EXPECT_TRUE(r->IsRoutineRunning(id));
    Frames(3);
    // Set between frames 3 and 4, so the condition is first found true in frame 4.
    r->flag = true;
    Frames(1);
    EXPECT_EQ(r->log, (Strings{"frame@1", "flag@4"}));
    EXPECT_FALSE(r->IsRoutineRunning(id));
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroRealWaitDoesNot) {
    Runner* r = MakeRunner();
    Time::SetTimeScale(0);
    r->StartRoutine(r->Scaled());
    r->StartRoutine(r->Real());
    Frames(61);
    // 60 frames of 1/60 s make the real second. The scaled wait starts counting only after frame
    // 61, so it ends at 61 + 60 = 121.
    EXPECT_EQ(r->log, (Strings{"real@60"}));
    Time::SetTimeScale(1);
    Frames(61);
    ASSERT_EQ(r->log.size(), 2u);
    EXPECT_EQ(r->log[1], "scaled@121");
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->EndOfFrame());
    Frames(1);
    EXPECT_EQ(r->log, (Strings{"eof@1"}));
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEnd) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Parent());
    Frames(3);
    // When a child ends, its parent goes on in the same frame, so "between" and the start of "b"
    // share frame 1 with the end of "a".
    EXPECT_EQ(r->log, (Strings{"a start@0", "a end@1", "between@1", "b start@1", "b end@2", "parent end@2"}));
}

TEST_F(RoutineTest, RoutineStopsWithItsComponent) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Forever());
    Frames(2);
    r->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(r->log, (Strings{"tick@0", "tick@1", "tick@2"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);

    Runner* other = MakeRunner();
    other->StartRoutine(other->Forever());
    SceneObject::DestroyImmediate(&other->GetSceneObject());
    Frames(1);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopFromInsideTheRoutineItself) {
    struct SelfStopper : Component {
        int ticks = 0;
        Routine Loop() {
            for (;;) {
                // This stops the routine while it is running, on its second tick in frame 1. Its
                // coroutine frame must stay alive until the co_await suspends it, and nothing
                // after this call reads the component.
                if (++ticks == 2) SceneObject::DestroyImmediate(&GetSceneObject());
                co_await WaitFrame{};
            }
        }
    };
    SceneObject* o = SceneObject::Create("S");
    auto* s = o->AddComponent<SelfStopper>();
    Ref<SelfStopper> ref(s);
    s->StartRoutine(s->Loop());
    Frames(4);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, OperationWaitAndFailureAreContained) {
    Runner* r = MakeRunner();
    r->operation = std::make_shared<AsyncOperation>();
    r->StartRoutine(r->WaitsForOperation());
    r->StartRoutine(r->Throws());
    Frames(2);
    EXPECT_TRUE(r->log.empty());
    r->operation->Finish();
    Frames(1);
    EXPECT_EQ(r->log, (Strings{"done@3"}));
    EXPECT_EQ(engine.Routines().Count(), 0u) << "the failed routine was logged and dropped";
}

TEST_F(RoutineTest, InactiveComponentStartsNoRoutine) {
    Runner* r = MakeRunner();
    r->GetSceneObject().SetActive(false);
    // The body does not run even to its first wait, or the log would hold a tick.
    EXPECT_EQ(r->StartRoutine(r->Forever()), 0u);
    EXPECT_TRUE(r->log.empty());
}

}  // namespace
}  // namespace engine::test
