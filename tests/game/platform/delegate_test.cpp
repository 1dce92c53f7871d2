/*
 * Pins down when two delegates count as equal, how a list of them handles duplicates, and what may
 * happen to that list during a call or from several threads. Equality carries the rest, since
 * unsubscribing finds its entry by comparing delegates. The last test needs the engine, because a
 * delegate bound to a component also depends on that component being alive.
 */
#include "game/platform/delegate.h"

#include <thread>
#include <vector>

#include "engine/core/scene_object.h"
#include "game_test_support.h"

namespace game_test {
namespace {

using Quillo::Delegate;
using Quillo::MulticastDelegate;

// Writes to a shared journal, so the entries show both which target ran and in what order.
struct Counter {
    std::vector<std::string>* journal;
    std::string name;
    void Hit() { journal->push_back(name); }
    void Other() { journal->push_back(name + "!"); }
};

TEST(DelegateTest, MemberDelegatesAreEqualByTargetAndMethod) {
    std::vector<std::string> journal;
    Counter a{&journal, "a"}, b{&journal, "b"};
    EXPECT_EQ(Delegate<>::Bind(&a, &Counter::Hit), Delegate<>::Bind(&a, &Counter::Hit));
    EXPECT_FALSE(Delegate<>::Bind(&a, &Counter::Hit) == Delegate<>::Bind(&b, &Counter::Hit));
    EXPECT_FALSE(Delegate<>::Bind(&a, &Counter::Hit) == Delegate<>::Bind(&a, &Counter::Other));
    Delegate<> lambda = [&journal] { journal.push_back("l"); };
    // A lambda delegate equals its copy but not another lambda, so whoever wants to unsubscribe
    // one must keep a copy.
    Delegate<> copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == Delegate<>([] {}));
}

TEST(DelegateTest, MulticastKeepsDuplicatesAndRemovesOneOccurrence) {
    std::vector<std::string> journal;
    Counter a{&journal, "a"}, b{&journal, "b"};
    MulticastDelegate<> event;
    event.Invoke();  // nothing subscribed: nothing happens
    event += Delegate<>::Bind(&a, &Counter::Hit);
    event += Delegate<>::Bind(&b, &Counter::Hit);
    event += Delegate<>::Bind(&a, &Counter::Hit);
    event.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));

    journal.clear();
    // A freshly built delegate is enough to remove a member subscription. From a, b, a the last a
    // goes; removing the first would leave b, a.
    event -= Delegate<>::Bind(&a, &Counter::Hit);
    event -= Delegate<>::Bind(&b, &Counter::Other);  // never added: no change
    event.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"})) << "the last occurrence goes";
}

TEST(DelegateTest, SubscriberMayUnsubscribeWhileInvoked) {
    MulticastDelegate<int> event;
    std::vector<int> seen;
    Delegate<int> once;
    // Captures once by reference, since it is still empty when the lambda is made. Invoke(1)
    // removes it yet still reaches the next subscriber, giving 1 and 10; Invoke(2) gives just 20.
    once = [&](int v) {
        seen.push_back(v);
        event -= once;
    };
    event += once;
    event += [&](int v) { seen.push_back(v * 10); };
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST(DelegateTest, ConcurrentChangesAreNotLost) {
    MulticastDelegate<> event;
    std::atomic<int> calls{0};
    std::vector<Delegate<>> callbacks;
    for (int i = 0; i < 400; ++i) callbacks.emplace_back([&calls] { ++calls; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Each thread adds its own hundred callbacks and takes back the first fifty, so 4
            // times 50 stay.
            for (int i = t * 100; i < (t + 1) * 100; ++i) event += callbacks[i];
            for (int i = t * 100; i < t * 100 + 50; ++i) event -= callbacks[i];
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(event.Count(), 200u);
    event.Invoke();
    EXPECT_EQ(calls.load(), 200);
}

class DelegateEngineTest : public GameTest {};

TEST_F(DelegateEngineTest, DelegateOfADestroyedComponentDoesNothing) {
    struct Probe : engine::Component {
        int hits = 0;
        void Hit() { ++hits; }
    };
    auto* probe = engine::SceneObject::Create("Probe")->AddComponent<Probe>();
    Delegate<> call = Delegate<>::Bind(probe, &Probe::Hit);
    call();
    EXPECT_EQ(probe->hits, 1);
    // No frame may run between here and the last check, which still reads hits from the destroyed
    // probe.
    engine::SceneObject::DestroyImmediate(&probe->GetSceneObject());
    call();
    EXPECT_EQ(probe->hits, 1) << "the memory lives to the end of the frame, the component does not";
}

}  // namespace
}  // namespace game_test
