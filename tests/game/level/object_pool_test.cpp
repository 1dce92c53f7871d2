/*
 * Covers the pool of scene objects and the component that owns one pool for bullets and one for
 * water. A pool makes inactive objects under a parent, hands them out last in, first out, and
 * makes another when it runs dry. The tests follow each object through the pooled and active
 * counts and through the parent's child count, which also shows objects made or destroyed.
 * Destruction is deferred, so child counts are checked a frame after a trim or clear.
 */
#include "game/level/pool_object_manager.h"
#include "game/level/scene_object_pool.h"

#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "game/level/level_types.h"
#include "tests/game/platform/game_test_support.h"

namespace game_test {
namespace {

// Two empty component types, so that a pool can be asked for one its template does not hold.
struct Bullet : engine::Component {};
struct Splash : engine::Component {};

class ObjectPoolTest : public GameTest {
protected:
    ObjectPoolTest() {
        Base::RegisterLevelTypes();
        engine::Reflect<Bullet>("Bullet");
        engine::Reflect<Splash>("Splash");
        parent = engine::SceneObject::Create("Pools");
        // Moved and turned so that a pooled object's pose shows its source: local position zero
        // and a yaw of 90 can come only from the parent.
        parent->GetTransform().SetPosition({5, 0, 0});
        parent->GetTransform().SetEulerAngles({0, 90, 0});
    }
    // One object with one component, both named after the type. The position (1, 2, 3) is there to
    // be overridden by the pool.
    static std::shared_ptr<engine::Template> TemplateWith(const char* type) {
        return std::make_shared<engine::Template>(
            engine::Json{{"name", type}, {"position", {1, 2, 3}}, {"components", {{{"type", type}}}}}, type);
    }
    size_t Children() const { return parent->GetTransform().ChildCount(); }

    engine::SceneObject* parent;
};

TEST_F(ObjectPoolTest, PoolOfTenHandsOutItsObjectsThenMakesAnEleventh) {
    SceneObjectPool pool(TemplateWith("Bullet"), 10, &parent->GetTransform());
    ASSERT_EQ(pool.PooledCount(), 10u);
    engine::SceneObject* first = &parent->GetTransform().Child(0)->GetSceneObject();
    EXPECT_FALSE(first->ActiveSelf()) << "made inactive";
    EXPECT_EQ(first->GetTransform().LocalPosition(), engine::Vec3()) << "at the parent's origin";
    EXPECT_NEAR(first->GetTransform().EulerAngles().y, 90.0f, 1e-3f) << "with the parent's orientation";

    std::vector<engine::SceneObject*> taken;
    for (int i = 0; i < 10; ++i) taken.push_back(pool.Get());
    EXPECT_EQ(Children(), 10u) << "no new object for the first ten";
    // Child 9 was made and pushed last, so it sits on top of the stack.
    EXPECT_EQ(taken.front(), &parent->GetTransform().Child(9)->GetSceneObject())
        << "the last pushed comes first";
    EXPECT_FALSE(taken.front()->ActiveSelf()) << "the taker activates what it gets";
    engine::SceneObject* eleventh = pool.Get();
    EXPECT_EQ(Children(), 11u);
    EXPECT_EQ(pool.ActiveCount(), 11u);
    EXPECT_EQ(pool.PooledCount(), 0u);

    eleventh->SetActive(true);
    pool.Deactive(eleventh);
    EXPECT_FALSE(eleventh->ActiveSelf());
    // A second return must change nothing: pooled twice, the object would go to two takers at
    // once.
    pool.Deactive(eleventh);
    EXPECT_EQ(pool.PooledCount(), 1u) << "returned twice, pooled once";
    EXPECT_EQ(pool.Get(), eleventh);
    EXPECT_NE(pool.Get(), eleventh) << "never handed out twice";
}

TEST_F(ObjectPoolTest, TypedGetWithoutTheComponentReturnsTheObjectToThePool) {
    SceneObjectPool pool(TemplateWith("Splash"), 2, &parent->GetTransform());
    EXPECT_NE(pool.Get<Splash>(), nullptr);
    // Takes the second and last pooled object, finds no Bullet on it and puts it back. That leaves
    // one pooled and one active, the Splash taken before.
    EXPECT_EQ(pool.Get<Bullet>(), nullptr);
    EXPECT_EQ(pool.PooledCount(), 1u);
    EXPECT_EQ(pool.ActiveCount(), 1u);
}

TEST_F(ObjectPoolTest, DestroyedPooledObjectIsSkippedForAFreshOne) {
    SceneObjectPool pool(TemplateWith("Bullet"), 2, &parent->GetTransform());
    // The last one made, so the next Get would have handed it out.
    engine::SceneObject* top = &parent->GetTransform().Child(1)->GetSceneObject();
    engine::SceneObject::DestroyImmediate(top);
    engine::SceneObject* got = pool.Get();
    ASSERT_NE(got, nullptr);
    EXPECT_NE(got, top);
    // Only child 0 was left, so a new object becomes child 1. The dead entry is dropped and child
    // 0 stays pooled, hence the count of 1 below.
    EXPECT_EQ(got, &parent->GetTransform().Child(1)->GetSceneObject()) << "a new object, not the one below";
    EXPECT_EQ(pool.PooledCount(), 1u);
}

TEST_F(ObjectPoolTest, CleanUpTrimsAGrownPoolBackToItsSize) {
    SceneObjectPool pool(TemplateWith("Bullet"), 10, &parent->GetTransform());
    // Ten come from the pool and four are new. The cleanup takes back all 14 and destroys what
    // exceeds the initial size of 10.
    for (int i = 0; i < 14; ++i) pool.Get();
    EXPECT_EQ(Children(), 14u);
    pool.CleanUpObjects(true);
    EXPECT_EQ(pool.ActiveCount(), 0u);
    EXPECT_EQ(pool.PooledCount(), 10u);
    Frames(1);
    EXPECT_EQ(Children(), 10u) << "four destroyed";

    // The pool holds ten again, so two more are made and all 12 remain afterwards.
    for (int i = 0; i < 12; ++i) pool.Get();
    pool.CleanUpObjects(false);
    EXPECT_EQ(pool.PooledCount(), 12u) << "without trimming everything stays pooled";
}

TEST_F(ObjectPoolTest, ClearAllDestroysHandedOutObjectsToo) {
    SceneObjectPool pool(TemplateWith("Bullet"), 3, &parent->GetTransform());
    pool.Get()->SetActive(true);
    pool.ClearAll();
    EXPECT_EQ(pool.ActiveCount(), 0u);
    EXPECT_EQ(pool.PooledCount(), 0u);
    Frames(1);
    EXPECT_EQ(Children(), 0u);
}

TEST_F(ObjectPoolTest, ManagerBuildsBothPoolsOverTwoFrames) {
    auto* manager = engine::SceneObject::Create("PoolObjectManager")->AddComponent<PoolObjectManager>();
    // Both templates have to be set before the first frame, when the manager starts building.
    manager->bulletTemplate = TemplateWith("Bullet");
    manager->waterTemplate = TemplateWith("Splash");
    EXPECT_FALSE(manager->IsLoadDone());
    Frames(2);
    EXPECT_FALSE(manager->IsLoadDone());
    // Both pools of ten already exist here, yet loading counts as done only a frame later.
    EXPECT_EQ(manager->GetTransform().ChildCount(), 20u);
    Frames(1);
    EXPECT_TRUE(manager->IsLoadDone());

    Bullet* bullet = manager->GetPoolBullet<Bullet>();
    ASSERT_NE(bullet, nullptr);
    // The failed request puts its splash back, which is why the water pool is full at the end.
    EXPECT_EQ(manager->GetPoolWater<Bullet>(), nullptr) << "a splash is no bullet";
    manager->OnDeactiveBullet(&bullet->GetSceneObject());
    EXPECT_EQ(manager->BulletPool()->PooledCount(), 10u);
    EXPECT_EQ(manager->WaterPool()->PooledCount(), 10u);
}

}  // namespace
}  // namespace game_test
