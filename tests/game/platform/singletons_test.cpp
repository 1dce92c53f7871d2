/*
 * Checks the three singleton bases: one bound to its scene, one that outlives scenes, and one that
 * also makes itself on demand. Components are added to objects in throwaway scenes, and the tests
 * then look at which instance is registered, where its object lives and what remains after frames
 * have run or the scene is unloaded. Registration happens while the component is being added,
 * whereas destroying a duplicate and unloading a scene take effect only as frames run.
 */
#include "game/platform/singletons.h"

#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "game_test_support.h"

namespace game_test {
namespace {

// The counters are static because they count over all instances, the rejected one included. They
// outlive a test, so the test sets them to zero before use.
struct SceneHub : SingletonComponent<SceneHub> {
    static inline int awakened = 0;
    static inline int started = 0;
    void AwakeSingleton() override { ++awakened; }
    void Start() override { ++started; }
};

struct Keeper : SingletonPersistent<Keeper> {};

struct Service : SingletonPersistentAutoCreate<Service> {
    // Lets a test leave two live instances behind, which the engine never does by itself.
    static void Forget() { instance.Reset(); }
};

class SingletonTest : public GameTest {
protected:
    // The tests expect the created object and the log lines to carry this registered name.
    SingletonTest() { engine::Reflect<Service>("Service"); }
    engine::Scene* Scene(const char* name) { return engine::SceneManager::Get().CreateScene(name); }
};

TEST_F(SingletonTest, LaterSceneSingletonDestroysItsOwnObjectWithoutStarting) {
    engine::Scene* scene = Scene("level");
    SceneHub::awakened = SceneHub::started = 0;
    auto* first = engine::SceneObject::Create("Hub", scene)->AddComponent<SceneHub>();
    // A Ref turns false once its object is destroyed; a plain pointer would dangle and could not
    // be checked after the frame.
    engine::Ref<SceneHub> second = engine::SceneObject::Create("Hub2", scene)->AddComponent<SceneHub>();
    EXPECT_EQ(SceneHub::Instance(), first);
    // The duplicate is disabled as soon as it is added. That keeps its Start from running in the
    // coming frame, during which its object still exists.
    EXPECT_FALSE(second->Enabled());
    Frames(1);
    EXPECT_EQ(SceneHub::awakened, 1) << "only the registered one";
    EXPECT_EQ(SceneHub::started, 1);
    EXPECT_FALSE(second) << "its object is gone at the end of the frame";
    EXPECT_EQ(engine::SceneObject::Find("Hub2"), nullptr);
    EXPECT_EQ(SceneHub::Instance(), first);

    engine::SceneManager::Get().UnloadSceneAsync(scene);
    Frames(2);
    EXPECT_EQ(SceneHub::Instance(), nullptr) << "a scene singleton dies with its scene";
}

TEST_F(SingletonTest, PersistentSingletonLeavesItsParentAndOutlivesTheScene) {
    engine::Scene* scene = Scene("boot");
    engine::SceneObject* holder = engine::SceneObject::Create("Holder", scene);
    // The parent belongs to the scene unloaded below, so the keeper would go down with it if it
    // stayed a child.
    auto* keeper = engine::SceneObject::Create("Keeper", &holder->GetTransform())->AddComponent<Keeper>();
    EXPECT_EQ(keeper->GetTransform().Parent(), nullptr);
    EXPECT_EQ(keeper->GetSceneObject().GetScene(), engine::SceneManager::Get().PersistentScene());
    engine::SceneManager::Get().UnloadSceneAsync(scene);
    Frames(2);
    EXPECT_EQ(Keeper::Instance(), keeper);
}

TEST_F(SingletonTest, AutoCreateMakesAnObjectNamedAfterTheType) {
    Service* service = Service::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetSceneObject().Name(), "Service");
    EXPECT_EQ(service->GetSceneObject().GetScene(), engine::SceneManager::Get().PersistentScene());
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "Don't have Service on Scene", "[Quillo]"));
    EXPECT_EQ(Service::Instance(), service) << "made once";
}

TEST_F(SingletonTest, AutoCreateAdoptsTheFirstLiveOneAndReportsMore) {
    engine::Scene* scene = Scene("game");
    auto* first = engine::SceneObject::Create("A", scene)->AddComponent<Service>();
    // With the registration cleared, B can register as if it were alone. Clearing it again after B
    // leaves two live components and no registered one, so Instance has to search.
    Service::Forget();
    engine::SceneObject::Create("B", scene)->AddComponent<Service>();
    Service::Forget();
    // The earlier one is taken, although B was the last to register.
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "There is more than one Service in the scene.", "[Quillo]"));
    EXPECT_EQ(first->GetSceneObject().GetScene(), engine::SceneManager::Get().PersistentScene());
}

}  // namespace
}  // namespace game_test
