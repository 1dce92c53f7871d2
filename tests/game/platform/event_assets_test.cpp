/*
 * Checks events that live as assets: raising one runs the responses of the listeners registered
 * with it, and a response holds calls that name their target object and method as data. The
 * fixture registers a receiver's methods for lookup by name and builds such calls, and the
 * receiver records what reached it. The last test gets the same wiring from a loaded scene instead
 * of code.
 */
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "game/platform/basic_event.h"
#include "game/platform/basic_event_listener.h"
#include "game/platform/int_event.h"
#include "game/platform/int_event_listener.h"
#include "game_test_support.h"

namespace game_test {
namespace {

using engine::PersistentCall;

struct Receiver : engine::Component {
    std::vector<int> values;
    void Ping() { values.push_back(-1); }
    void Take(int v) { values.push_back(v); }
};

class EventAssetsTest : public GameTest {
protected:
    EventAssetsTest() {
        // Calls find the methods by these names, and the receiver in the loaded scene needs them
        // too.
        engine::Reflect<Receiver>("Receiver").Method("Ping", &Receiver::Ping).Method("Take", &Receiver::Take);
        receiver = engine::SceneObject::Create("Receiver")->AddComponent<Receiver>();
    }
    PersistentCall Call(const char* method) {
        PersistentCall call;
        call.target = &receiver->GetSceneObject();
        call.method = method;
        return call;
    }
    Receiver* receiver;
};

TEST_F(EventAssetsTest, RaiseRunsTheResponsesOfEnabledListeners) {
    auto event = std::make_shared<Quillo::BasicEvent>();
    engine::SceneObject* object = engine::SceneObject::Create("Listener");
    // Inactive before the listener is added, so it first becomes enabled after its event is set.
    object->SetActive(false);
    auto* listener = object->AddComponent<Quillo::BasicEventListener>();
    listener->Event = event;
    // One call names the component and the other leaves it out; both must find Ping, hence two -1
    // entries for one raise.
    PersistentCall typed = Call("Ping");
    typed.component = "Receiver";
    listener->Response.calls = {Call("Ping"), typed};
    event->Raise();
    EXPECT_TRUE(receiver->values.empty()) << "registered only while enabled";
    object->SetActive(true);
    event->Raise();
    EXPECT_EQ(receiver->values, (std::vector<int>{-1, -1}));
    object->SetActive(false);
    event->Raise();
    EXPECT_EQ(receiver->values.size(), 2u);
    EXPECT_EQ(event->ListenerCount(), 0u);
}

TEST_F(EventAssetsTest, IntEventPassesItsValueUnlessTheCallFixesOne) {
    auto event = std::make_shared<Quillo::IntEvent>();
    auto* listener = engine::SceneObject::Create("Listener")->AddComponent<Quillo::IntEventListener>();
    listener->Event = event;
    // The object is active from creation, so the listener was enabled before it had an event to
    // register with.
    listener->OnDisable();  // registered again below, now that it has its event
    listener->OnEnable();
    PersistentCall fixed = Call("Take");
    fixed.argument = 99;
    // Raise(7) gives 7 to the open call and 99 to the fixed one. The unknown method is logged and
    // does not keep the coded listener from running.
    listener->Response.calls = {Call("Take"), fixed, Call("Missing")};
    int coded = 0;
    listener->Response.AddListener([&coded](int v) { coded = v; });
    event->Raise(7);
    EXPECT_EQ(receiver->values, (std::vector<int>{7, 99}));
    EXPECT_EQ(coded, 7);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Missing"));
}

TEST_F(EventAssetsTest, ListenersAreWiredInSceneData) {
    engine::Scene* scene = engine::SceneManager::Get().LoadSceneNow("events");
    ASSERT_NE(scene, nullptr);
    auto event = engine::Resources::Load<Quillo::BasicEvent>("Events/Ping");
    ASSERT_NE(event, nullptr);
    // The scene's listener has registered with the very object that Resources returns here.
    EXPECT_EQ(event->ListenerCount(), 1u);
    event->Raise();
    auto* wired = engine::SceneObject::Find("Wired")->GetComponent<Receiver>();
    // The raise carries no value, so the 5 comes from the scene's data.
    EXPECT_EQ(wired->values, (std::vector<int>{5}));
}

}  // namespace
}  // namespace game_test
