/*
 * Checks the hub through which game code announces language changes and button resets. Subscribers
 * add a delegate to one of its events and a Dispatch call runs that event's delegates in the order
 * they were added. Labels find the hub through its singleton when they start and when they are
 * destroyed, so both paths allow for its absence.
 */
#include "game/core/event_listener.h"

#include "core_test_support.h"
#include "engine/core/scene_object.h"

namespace game_test {
namespace {

using Quillo::Delegate;

// Stands in for a self-localizing label: subscribes at start, unsubscribes when destroyed.
struct Label : engine::Component {
    int refreshed = 0;
    void Start() override {
        if (EventListener* hub = EventListener::Instance())
            hub->LanguageChangedEvents += Delegate<>::Bind(this, &Label::Refresh);
    }
    void OnDestroy() override {
        // A newly bound delegate removes the one added at start, as both name the same object and
        // method. The hub may already be gone.
        if (EventListener* hub = EventListener::Instance())
            hub->LanguageChangedEvents -= Delegate<>::Bind(this, &Label::Refresh);
    }
    void Refresh() { ++refreshed; }
};

class EventListenerTest : public CoreTest {
protected:
    EventListener* hub = engine::SceneObject::Create("Hub")->AddComponent<EventListener>();
};

TEST_F(EventListenerTest, DispatchCallsSubscribersInOrderAndNothingWithoutAny) {
    hub->DispatchLanguageChanged();
    hub->DispatchResetButton();
    std::vector<int> calls;
    hub->ResetButtonEvents += [&calls] { calls.push_back(1); };
    hub->ResetButtonEvents += [&calls] { calls.push_back(2); };
    hub->DispatchResetButton();
    hub->DispatchLanguageChanged();
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "the two events are apart";
}

TEST_F(EventListenerTest, LabelDestroyedAfterUnsubscribingIsNotCalled) {
    auto* kept = engine::SceneObject::Create("Kept")->AddComponent<Label>();
    auto* gone = engine::SceneObject::Create("Gone")->AddComponent<Label>();
    // Labels subscribe in Start, which needs a frame to run.
    Frames(1);
    hub->DispatchLanguageChanged();
    engine::SceneObject::Destroy(&gone->GetSceneObject());
    // Destroy is deferred: this frame runs OnDestroy, which unsubscribes the label before the next
    // dispatch.
    Frames(1);
    hub->DispatchLanguageChanged();
    EXPECT_EQ(kept->refreshed, 2);
    EXPECT_EQ(hub->LanguageChangedEvents.Count(), 1u);
}

TEST_F(EventListenerTest, HubIsASceneSingleton) {
    auto* second = engine::SceneObject::Create("Hub2")->AddComponent<EventListener>();
    EXPECT_EQ(EventListener::Instance(), hub);
    EXPECT_FALSE(second->Enabled());
    engine::SceneObject::DestroyImmediate(&hub->GetSceneObject());
    EXPECT_EQ(EventListener::Instance(), nullptr) << "callers find it absent and skip";
}

}  // namespace
}  // namespace game_test
