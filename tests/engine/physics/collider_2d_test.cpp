/*
 * Drives 2D colliders through direct shape queries and through whole engine steps. The first test
 * asks a pair for its overlap in both directions without running a step. The others move or place
 * objects, run steps and read what the trigger callbacks recorded, including the case where a
 * callback destroys its own object while another enter of the same step is pending. No object here
 * has a rigidbody: positions are set on the transforms and the next step picks them up.
 */
#include "engine/core/layers.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

class Collider2DTest : public PhysicsTest {};

TEST_F(Collider2DTest, OverlapOfCirclesAndBoxes) {
    struct Case {
        const char* what;
        bool circleA;
        Vec3 at;
        bool circleB;
        bool overlaps;
    };
    // A is at the origin, B at `at`; circles of radius 0.5, boxes of size 1.
    const Case cases[] = {
        {"circles apart", true, {1.1f, 0, 0}, true, false},
        {"circles overlapping", true, {0.9f, 0, 0}, true, true},
        {"circles touching only", true, {1.0f, 0, 0}, true, false},
        {"circle near a box corner", true, {0.9f, 0.9f, 0}, false, false},
        {"circle on a box side", true, {0.95f, 0, 0}, false, true},
        {"boxes overlapping", false, {0.9f, 0.9f, 0}, false, true},
        {"boxes sharing an edge", false, {1.0f, 0, 0}, false, false},
        {"depth is ignored", false, {0, 0, 50}, true, true},
    };
    // In the corner case the box's nearest corner is at (0.4, 0.4), about 0.57 from the circle's
    // centre, so it misses radius 0.5 although the bounding squares overlap. Touching at exactly
    // 1.0 does not count as overlap.
    for (const Case& c : cases) {
        SceneObject* a = Object("A", {0, 0, 0});
        SceneObject* b = Object("B", c.at);
        Collider2D* ca = c.circleA ? static_cast<Collider2D*>(a->AddComponent<CircleCollider2D>())
                                   : a->AddComponent<BoxCollider2D>();
        Collider2D* cb = c.circleB ? static_cast<Collider2D*>(b->AddComponent<CircleCollider2D>())
                                   : b->AddComponent<BoxCollider2D>();
        EXPECT_EQ(ca->Overlaps(*cb), c.overlaps) << c.what;
        EXPECT_EQ(cb->Overlaps(*ca), c.overlaps) << c.what << " (other way round)";
        SceneObject::DestroyImmediate(a);
        SceneObject::DestroyImmediate(b);
    }
}

TEST_F(Collider2DTest, CoinHearsOneEnterPerPass) {
    SceneObject* coin = Object("Coin", {0, 0, 0});
    coin->AddComponent<CircleCollider2D>()->isTrigger = true;
    auto* coinLog = coin->AddComponent<ContactLog>();
    SceneObject* player = Object("Player", {-3, 0, 0});
    player->AddComponent<BoxCollider2D>();
    auto* playerLog = player->AddComponent<ContactLog>();
    SceneObject* solid = Object("Solid", {1.5f, 0.2f, 0});
    solid->AddComponent<BoxCollider2D>();  // solid against solid: no event

    // The shapes overlap while x is between about -1 and 1, some 20 steps in a row, which must
    // give one enter and not one per step.
    for (float x = -3; x < 3; x += 0.1f) {
        player->GetTransform().SetPosition({x, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(coinLog->events, (std::vector<std::string>{"enter2D:Player"}));
    EXPECT_EQ(playerLog->events, (std::vector<std::string>{"enter2D:Coin"}));
    // The loop ended near x = 3, clear of the coin, so this overlap is a new one.
    player->GetTransform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(coinLog->Count("enter2D:Player"), 2) << "back again after leaving";

    coin->SetLayer(Layers::NameToLayer("Ghost"));
    // The player has to leave first: a continuing overlap gives no enter whatever the layers say.
    player->GetTransform().SetPosition({5, 0, 0});
    Steps(1);
    player->GetTransform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(coinLog->Count("enter2D:Player"), 2) << "the layer matrix applies";
}

// Destroys its own object on the first enter, as a collected coin does.
class Collector : public Component, public ContactListener {
public:
    int* enters = nullptr;
    void OnTriggerEnter2D(Collider2D&) override {
        // Counts before destroying, because this component goes away with its object. The counter
        // itself lives in the test and outlives both.
        ++*enters;
        SceneObject::DestroyImmediate(&GetSceneObject());
    }
};

TEST_F(Collider2DTest, CallbackMayDestroyTheCoinWhileMoreEntersWait) {
    SceneObject* coin = Object("Coin", {0, 0, 0});
    coin->AddComponent<CircleCollider2D>()->isTrigger = true;
    int enters = 0;
    coin->AddComponent<Collector>()->enters = &enters;
    // A and B both overlap the coin from the start, so a single step has two enters to deliver.
    SceneObject* a = Object("A", {0, 0, 0});
    a->AddComponent<BoxCollider2D>();
    SceneObject* b = Object("B", {0.1f, 0, 0});
    b->AddComponent<BoxCollider2D>();
    auto* bLog = b->AddComponent<ContactLog>();
    Ref<SceneObject> coinRef(coin);
    Steps(1);
    EXPECT_FALSE(coinRef);
    EXPECT_EQ(enters, 1) << "collected twice in one step, counted once";
    // B hears the coin whichever pair is handled first, even if the coin was already destroyed by
    // then.
    EXPECT_EQ(bLog->events, (std::vector<std::string>{"enter2D:Coin"}));
    Steps(1);
    EXPECT_EQ(bLog->events.size(), 1u);
}

}  // namespace
}  // namespace engine::test
