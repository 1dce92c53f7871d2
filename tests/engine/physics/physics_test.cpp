/*
 * Tests ray queries against colliders: which one is hit, where, at what distance, and how filters
 * change the answer. The fixture lines up three boxes, and tests add further objects away from
 * them or alter the first. Several tests also pin down when a query sees a change: after a step,
 * after SyncTransforms, or at once for colliders that were just added or destroyed.
 */
#include <cmath>

#include "engine/core/layers.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

class RaycastTest : public PhysicsTest {
protected:
    // Three unit boxes on the +z axis at z = 5, 10 and 15.
    RaycastTest() {
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = Object("Box" + std::to_string(i), {0, 0, 5.0f * static_cast<float>(i + 1)});
            boxes.push_back(AddBox(o));
        }
    }
    // In order along the ray, so the index tells which box a query reached.
    std::vector<BoxCollider*> boxes;
};

TEST_F(RaycastTest, NearestHitWithPointNormalAndDistance) {
    RaycastHit hit;
    // The near face of the first box is at 5 - 0.5 = 4.5, and its normal points back at the ray.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, boxes[0]);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 30}, {0, 0, -1}), hit));
    EXPECT_EQ(hit.collider, boxes[2]) << "from the other side";
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit)) << "nothing behind";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction";
    // Starts at the centre of the middle box, so the next one along is the answer.
    EXPECT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, boxes[2]) << "a ray that starts inside a collider does not hit it";
}

TEST_F(RaycastTest, LengthMaskAndTriggersChooseWhatIsHit) {
    int water = Layers::NameToLayer("Water");
    int ignore = Layers::NameToLayer("Ignore Raycast");
    struct Case {
        const char* what;
        int firstLayer;
        bool firstTrigger;
        float maxDistance;
        uint32_t mask;
        QueryTriggers triggers;
        int expected;  // index of the box hit, -1 for none
    };
    const uint32_t all = Physics::ALL_LAYERS;
    // Just the first box is varied. An expected 1 therefore means the ray passed through it to the
    // second box, and -1 that nothing was hit. Its near face at 4.5 lies between the two bounded
    // lengths.
    const Case cases[] = {
        {"bounded short of the first", 0, false, 4.4f, all, QueryTriggers::Ignore, -1},
        {"bounded just reaching it", 0, false, 4.6f, all, QueryTriggers::Ignore, 0},
        {"mask leaves out its layer", water, false, Physics::INFINITE_DISTANCE, ~(1u << water),
         QueryTriggers::Ignore, 1},
        {"mask of its layer only", water, false, Physics::INFINITE_DISTANCE, 1u << water,
         QueryTriggers::Ignore, 0},
        {"Ignore Raycast is not in the default set", ignore, false, Physics::INFINITE_DISTANCE,
         Physics::DefaultRaycastLayers(), QueryTriggers::Ignore, 1},
        {"triggers are ignored by default", 0, true, Physics::INFINITE_DISTANCE, all, QueryTriggers::Ignore,
         1},
        {"triggers hit when asked", 0, true, Physics::INFINITE_DISTANCE, all, QueryTriggers::Collide, 0},
        {"empty mask", 0, false, Physics::INFINITE_DISTANCE, 0u, QueryTriggers::Collide, -1},
    };
    for (const Case& c : cases) {
        boxes[0]->GetSceneObject().SetLayer(c.firstLayer);
        boxes[0]->isTrigger = c.firstTrigger;
        // Brings the new layer and trigger flag into the world, as no step runs between the cases.
        Physics::SyncTransforms();
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask, c.triggers);
        int index = -1;
        for (int i = 0; i < 3; ++i)
            if (found && hit.collider == boxes[static_cast<size_t>(i)]) index = i;
        EXPECT_EQ(index, c.expected) << c.what;
    }
}

TEST_F(RaycastTest, EndlessRayFromFarAboveIsPrecise) {
    Floor();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({7.3f, 1000, -2.1f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->Name(), "Floor");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // Neighbouring floats near 1000 are about 0.00006 apart, so this tolerance is tight but can be
    // met.
    EXPECT_NEAR(hit.distance, 1000.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
}

TEST_F(RaycastTest, HitsAPartOfABodyAndNamesBoth) {
    SceneObject* body = Object("Body", {0, 0, -10});
    Rigidbody* rb = AddBody(body, true);
    SceneObject* arm = Object("Arm", {0, 0, -8}, &body->GetTransform());
    auto* capsule = arm->AddComponent<CapsuleCollider>();
    // Lying along z, the capsule reaches from -9 to -7 with its height of 2, caps included. Its
    // tip is 7 away from the ray's start and in front of the body's box, whose face is at -9.5.
    capsule->direction = CapsuleCollider::Direction::Z;
    capsule->height = 2;
    capsule->radius = 0.25f;
    AddBox(body);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
}

TEST_F(RaycastTest, QueriesSeeMovesOfTheFrameAndRemovals) {
    boxes[0]->GetTransform().SetPosition({0, 0, 2});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f) << "moved in the last frame";
    boxes[0]->GetTransform().SetPosition({0, 0, 3});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f) << "moved within the frame, synced on request";
    SceneObject::DestroyImmediate(&boxes[0]->GetSceneObject());
    // No step or sync comes after the destruction: the removed box must be gone from queries at
    // once.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, boxes[1]);
}

// Static colliders that come in together (as a scene load's) reach Bullet as one batch at the next
// sync: each is found where it stands then, and one gone before that is never found.
TEST_F(RaycastTest, StaticsAddedTogetherAreFoundWhereTheyStandAtTheNextSync) {
    struct Spot {
        SceneObject* object;
        float top;  // y of the box's top face, or NAN when it is gone
    };
    std::vector<Spot> spots;
    // A grid of 20 by 20 at spacing 2, so neighbouring unit boxes leave gaps and a vertical ray
    // meets one box. Index 27, for example, is at x = 14, z = 102, far from the fixture's boxes.
    for (int i = 0; i < 400; ++i) {
        SceneObject* o = Object("Grid" + std::to_string(i), {2.0f * static_cast<float>(i % 20), 0,
                                                             100 + 2.0f * static_cast<float>(i / 20)});
        AddBox(o);
        spots.push_back({o, 0.5f});
    }
    for (size_t i = 0; i < spots.size(); i += 7) {
        SceneObject::DestroyImmediate(spots[i].object);
        spots[i].top = NAN;
    }
    // Indices with remainder 3, so none of them was destroyed by the loop above, which took
    // remainder 0.
    for (size_t i = 3; i < spots.size(); i += 7) {
        spots[i].object->GetTransform().SetPosition(spots[i].object->GetTransform().Position() +
                                                    Vec3{0, 2, 0});
        spots[i].top = 2.5f;
    }
    for (const Spot& spot : spots) {
        // The object is gone, so its pointer must not be used. NAN is not equal even to itself,
        // hence isnan.
        if (std::isnan(spot.top)) continue;
        Vec3 at = spot.object->GetTransform().Position();
        RaycastHit hit;
        // Neither a step nor SyncTransforms has run since the boxes were added, so the first of
        // these rays must itself find the waiting batch.
        ASSERT_TRUE(Physics::Raycast({at.x, 10, at.z}, {0, -1, 0}, hit)) << spot.object->Name();
        EXPECT_EQ(&hit.collider->GetSceneObject(), spot.object);
        EXPECT_NEAR(hit.point.y, spot.top, 1e-3f) << spot.object->Name();
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({14, 10, 100}, {0, -1, 0}, hit)) << "Grid7 was destroyed before the sync";
    // Above Grid1, which was neither destroyed nor raised. This shows that the batch takes part in
    // contacts as well as in queries.
    SceneObject* ball = Object("Ball", {2, 3, 100});
    ball->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* log = ball->AddComponent<ContactLog>();
    AddBody(ball);
    Steps(60);
    EXPECT_EQ(log->Count("hit:Grid1"), 1) << "the ball lands on a box of the batch";
}

TEST_F(RaycastTest, ScaledAndOffsetCollidersFollowTheirObject) {
    SceneObject* o = Object("Scaled", {0, 0, -10});
    // The scale applies to both the radius and the offset. Without it the ray would travel 8.5
    // instead of 7.
    o->GetTransform().SetLocalScale({2, 2, 2});
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    sphere->center = {0, 0, 1};  // 2 units towards the ray's origin once scaled
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);  // centre at z = -8, radius 1
}

}  // namespace
}  // namespace engine::test
