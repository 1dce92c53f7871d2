// A scene's colliders leave the world together when it unloads: what stays keeps its contacts,
// bodies lose what held them, and the scripts of the scene going still see a consistent world.
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

using Strings = std::vector<std::string>;

// Disabled with its scene: casts a ray down at `probe` and takes `toggled` out of the world and
// back in, while the scene's other colliders are leaving.
class Watcher : public Component {
public:
    Vec3 probe;
    Collider* toggled = nullptr;
    std::string* seen = nullptr;  // outlives the watcher
    void OnDisable() override {
        RaycastHit hit;
        *seen = Physics::Raycast(probe + Vec3{0, 20, 0}, {0, -1, 0}, hit) ? hit.collider->Name() : "nothing";
        toggled->SetEnabled(false);
        toggled->SetEnabled(true);
    }
};

class SceneUnloadTest : public PhysicsTest {
protected:
    Scene* Enter(const std::string& name) {
        Scene* scene = SceneManager::Get().CreateScene(name);
        SceneManager::Get().SetActiveScene(scene);
        return scene;
    }
    static SceneObject* Ball(const std::string& name, Vec3 at) {
        SceneObject* ball = Object(name, at);
        ball->AddComponent<SphereCollider>()->radius = 0.5f;
        AddBody(ball);
        return ball;
    }
};

TEST_F(SceneUnloadTest, CollidersOfAnUnloadedSceneLeaveTogether) {
    Scene* stays = Enter("Stays");
    Floor();
    SceneObject* pillar = Object("Pillar", {15, 1, 15});
    BoxCollider* pillarBox = AddBox(pillar, {1, 2, 1});
    SceneObject* resting = Ball("Resting", {-10, 0.6f, 0});
    auto* restingLog = resting->AddComponent<ContactLog>();
    SceneObject* sleeper = Ball("Sleeper", {10, 4.6f, 0});

    Scene* goes = Enter("Goes");
    // Far more props than everything else, so they leave the broadphase in one prune.
    for (int i = 0; i < 80; ++i)
        AddBox(Object("Prop" + std::to_string(i),
                      {static_cast<float>(i % 10) * 2 - 10, 8, static_cast<float>(i / 10) * 2}));
    AddBox(Object("Shelf", {10, 3.5f, 0}), {3, 1, 3});
    AddBox(Object("Zone", {-10, 1, 0}), {3, 2, 3}, true);
    auto* watcher = Object("Watcher", {0, 0, 0})->AddComponent<Watcher>();
    watcher->probe = {8, 0, 14};
    watcher->toggled = pillarBox;
    std::string seen;
    watcher->seen = &seen;

    Steps(150);
    auto* sleeperBody = sleeper->GetComponent<Rigidbody>();
    ASSERT_TRUE(sleeperBody->IsSleeping());
    ASSERT_EQ(restingLog->events, (Strings{"enter:Zone", "hit:Floor"}));
    ASSERT_EQ(World().ColliderCount(), 2u + 2u + 82u);

    SceneManager::Get().UnloadSceneAsync(goes);
    Steps(1);
    ASSERT_EQ(SceneManager::Get().SceneByName("Goes"), nullptr);
    EXPECT_EQ(seen, "Floor") << "the zone and props destroyed before it are gone from its query";
    EXPECT_EQ(World().ColliderCount(), 4u);
    Steps(120);

    EXPECT_EQ(restingLog->events, (Strings{"enter:Zone", "hit:Floor", "exit:Zone"}))
        << "leaves the zone, and keeps resting on the floor without touching it anew";
    EXPECT_NEAR(resting->GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(sleeper->GetTransform().Position().y, 0.5f, 0.05f) << "woken as its shelf went";
    for (Vec3 at : {Vec3{-8, 0, 0}, Vec3{8, 0, 14}, Vec3{10, 0, 1.5f}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(at + Vec3{0, 20, 0}, {0, -1, 0}, hit));
        EXPECT_EQ(hit.collider->Name(), "Floor");
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({15, 20, 15}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, pillarBox) << "taken out and put back while the scene went";
    EXPECT_TRUE(stays->IsLoaded());
}

// A body asleep on a static collider does not stay in the air when the collider goes on its own.
TEST_F(SceneUnloadTest, ABodyAsleepOnAStaticThatGoesFalls) {
    struct Case {
        const char* what;
        void (*takeAway)(SceneObject& shelf);
    };
    const Case cases[] = {
        {"destroyed", [](SceneObject& shelf) { SceneObject::DestroyImmediate(&shelf); }},
        {"disabled", [](SceneObject& shelf) { shelf.GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"made inactive", [](SceneObject& shelf) { shelf.SetActive(false); }},
    };
    Floor();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        float x = 4.0f * static_cast<float>(i) - 4;
        SceneObject* shelf = Object("Shelf", {x, 3.5f, 0});
        AddBox(shelf, {3, 1, 3});
        SceneObject* ball = Ball("Ball", {x, 4.6f, 0});
        Steps(150);
        ASSERT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
        cases[i].takeAway(*shelf);
        Steps(120);
        EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
    }
}

}  // namespace
}  // namespace engine::test
