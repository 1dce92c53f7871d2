/*
 * Checks which 3D contacts are reported, to whom, in what order and how often. Tests build small
 * scenes with the fixture's helpers, advance them step by step and compare the strings that
 * ContactLog gathered. They cover passing and resting contacts, every way a contact can end,
 * callbacks that alter the scene, and layers, shapes and parents that change at run time. Changes
 * made between steps show up in the events of a later step, so each change is followed by at least
 * one step before the log is read.
 */
#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

using Strings = std::vector<std::string>;

// Sensor must run before Slide, which moves the body that Sensor stored.
class ContactTest : public PhysicsTest {
protected:
    // A kinematic trigger box that the test slides along x.
    SceneObject* Sensor(Vec3 position) {
        SceneObject* sensor = Object("Sensor", position);
        AddBox(sensor, {0.5f, 0.5f, 0.5f}, true);
        sensorBody = AddBody(sensor, true);
        return sensor;
    }
    // Keeps its own running position and runs one step per move, so a contact cannot be skipped as
    // long as perStep is small against the shapes. It stops at the first position that reaches
    // toX.
    void Slide(float toX, float perStep) {
        Vec3 p = sensorBody->Position();
        while (p.x < toX) {
            p.x += perStep;
            sensorBody->MovePosition(p);
            Steps(1);
        }
    }
    Rigidbody* sensorBody = nullptr;
};

TEST_F(ContactTest, SensorPassingThroughTargetsEntersAndExitsEachColliderOnce) {
    SceneObject* sensor = Sensor({-3, 0, 0});
    auto* sensorLog = sensor->AddComponent<ContactLog>();

    SceneObject* plain = Object("Plain", {0, 0, 0});  // a static collider
    AddBox(plain);
    auto* plainLog = plain->AddComponent<ContactLog>();

    // The sensor is 0.5 wide and the gap between the two boxes is 0.2. It meets the left box at x
    // = 3.25 and the right one at 3.85, but leaves the left one only at 4.15, so both enters come
    // before the first exit.
    SceneObject* twin = Object("Twin", {4, 0, 0});  // one body, two colliders
    AddBody(twin, true);
    auto* twinLog = twin->AddComponent<ContactLog>();
    AddBox(Object("TwinLeft", {3.7f, 0, 0}, &twin->GetTransform()), {0.4f, 1, 1});
    AddBox(Object("TwinRight", {4.3f, 0, 0}, &twin->GetTransform()), {0.4f, 1, 1});

    SceneObject* ball = Object("Ball", {8, 0, 0});
    ball->AddComponent<SphereCollider>();
    // Without gravity the ball stays at y = 0 while the sensor needs about 100 steps to arrive.
    AddBody(ball, false, false);

    Slide(11, 0.1f);

    EXPECT_EQ(sensorLog->events, (Strings{"enter:Plain", "exit:Plain", "enter:TwinLeft", "enter:TwinRight",
                                          "exit:TwinLeft", "exit:TwinRight", "enter:Ball", "exit:Ball"}));
    EXPECT_EQ(plainLog->events, (Strings{"enter:Sensor", "exit:Sensor"}));
    EXPECT_EQ(twinLog->events, (Strings{"enter:Sensor", "enter:Sensor", "exit:Sensor", "exit:Sensor"}))
        << "the body's object hears each of its colliders";
}

TEST_F(ContactTest, WhichPairsReportTriggers) {
    enum Kind { STATIC, KINEMATIC, DYNAMIC };
    struct Case {
        Kind first;
        bool firstTrigger;
        Kind second;
        bool secondTrigger;
        int enters;
        int hits;
    };
    const Case cases[] = {
        {STATIC, true, STATIC, false, 0, 0},  // no body on either side
        {STATIC, true, STATIC, true, 0, 0},
        {STATIC, true, KINEMATIC, false, 1, 0},  // any kind of body meets a trigger
        {KINEMATIC, true, STATIC, false, 1, 0},
        {DYNAMIC, true, STATIC, true, 1, 0},
        {KINEMATIC, true, KINEMATIC, true, 1, 0},
        {KINEMATIC, false, STATIC, false, 0, 0},  // solids need a dynamic body to collide
        {KINEMATIC, false, KINEMATIC, false, 0, 0},
        {DYNAMIC, false, KINEMATIC, false, 0, 1},
    };
    for (const Case& c : cases) {
        // The unit boxes are 0.5 apart and so overlap from the first step. Only the first object
        // carries a log, which is why the table counts its events alone.
        SceneObject* a = Object("A", {0, 0, 0});
        SceneObject* b = Object("B", {0.5f, 0, 0});
        AddBox(a, {1, 1, 1}, c.firstTrigger);
        AddBox(b, {1, 1, 1}, c.secondTrigger);
        // Gravity is off so that a dynamic body does not fall out of the overlap during the three
        // steps.
        if (c.first != STATIC) AddBody(a, c.first == KINEMATIC, false);
        if (c.second != STATIC) AddBody(b, c.second == KINEMATIC, false);
        auto* log = a->AddComponent<ContactLog>();
        Steps(3);
        // c refers into the array, so the pointer difference is the row index: a failure in the
        // third row prints case 2.
        EXPECT_EQ(log->Count("enter:B"), c.enters) << "case " << (&c - cases);
        EXPECT_EQ(log->Count("hit:B"), c.hits) << "case " << (&c - cases);
        SceneObject::DestroyImmediate(a);
        SceneObject::DestroyImmediate(b);
        // Runs a step with both objects gone, so that their ended contacts are dealt with before
        // the next case reuses the names.
        Steps(1);
    }
}

// The zone spans y = 0 to 2. The ball's lower edge starts at 2.5, so it crosses into the zone
// before it reaches the floor, then rests at y = 0.5 still inside. Any exit or second enter during
// the long rest would fail the exact comparison.
TEST_F(ContactTest, BodyRestingInATriggerEntersOnce) {
    Floor();
    SceneObject* zone = Object("Zone", {0, 1, 0});
    AddBox(zone, {4, 2, 4}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    SceneObject* ball = Object("Ball", {0, 3, 0});
    ball->AddComponent<SphereCollider>();
    AddBody(ball);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(300);
    EXPECT_EQ(zoneLog->events, (Strings{"enter:Ball"}));
    EXPECT_EQ(ballLog->events, (Strings{"enter:Zone", "hit:Floor"}));
}

TEST_F(ContactTest, MovingStaticTriggerLeavesASleepingBodyWithoutWakingIt) {
    Floor();
    SceneObject* box = Object("Box", {0, 0.5f, 0});
    AddBox(box);
    Rigidbody* body = AddBody(box);
    SceneObject* zone = Object("Zone", {0, 0.5f, 0});
    AddBox(zone, {2, 2, 2}, true);
    auto* log = zone->AddComponent<ContactLog>();
    Steps(150);
    // The rest of the test means nothing unless the body is asleep here, hence the assertion that
    // stops it.
    ASSERT_TRUE(body->IsSleeping());
    EXPECT_EQ(log->events, (Strings{"enter:Box"}));
    // Just clear of the box: the bounding boxes, with their margins, still overlap.
    for (int i = 0; i < 38; ++i) {
        // The half widths add up to 1 + 0.5 = 1.5, and 38 moves of 0.04 give 1.52, which leaves a
        // gap of just 0.02.
        zone->GetTransform().Translate({0.04f, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(log->events, (Strings{"enter:Box", "exit:Box"}));
    EXPECT_TRUE(body->IsSleeping());
}

// The targets overlap each other as well, but they are static solids without a body, so the
// sensor's contacts are the only events.
TEST_F(ContactTest, DisablingOrDestroyingEitherSideIsAnExit) {
    SceneObject* sensor = Sensor({0, 0, 0});
    auto* log = sensor->AddComponent<ContactLog>();
    SceneObject* hidden = Object("Hidden", {0.3f, 0, 0});
    AddBox(hidden);
    SceneObject* doomed = Object("Doomed", {-0.3f, 0, 0});
    AddBox(doomed);
    SceneObject* switched = Object("Switched", {0, 0.3f, 0});
    BoxCollider* switchedBox = AddBox(switched);
    Steps(1);
    ASSERT_EQ(log->events.size(), 3u);
    log->events.clear();

    hidden->SetActive(false);
    SceneObject::DestroyImmediate(doomed);
    switchedBox->SetEnabled(false);
    Steps(2);  // a frame ends between the destruction and the step that reports it
    EXPECT_EQ(log->Count("exit:Hidden"), 1);
    EXPECT_EQ(log->Count("exit:Doomed"), 1) << "the gone collider is still readable in the callback";
    EXPECT_EQ(log->Count("exit:Switched"), 1);
    // Three in total after two steps: the second step must not repeat an exit.
    EXPECT_EQ(log->events.size(), 3u);
    log->events.clear();

    hidden->SetActive(true);
    switchedBox->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log->Count("enter:Hidden"), 1) << "back in the world, a new enter";
    EXPECT_EQ(log->Count("enter:Switched"), 1);

    log->events.clear();
    sensor->SetActive(false);
    Steps(1);
    EXPECT_TRUE(log->events.empty()) << "an inactive object hears nothing";
    // Added while the sensor is inactive, so this log misses the earlier events and holds just the
    // enter caused by switching the sensor back on.
    auto* hiddenLog = hidden->AddComponent<ContactLog>();
    sensor->SetActive(true);
    Steps(1);
    EXPECT_EQ(hiddenLog->events, (Strings{"enter:Sensor"}));
}

TEST_F(ContactTest, CallbacksMayDestroyDisableOrMoveTheOtherSide) {
    SceneObject* sensor = Sensor({-2, 0, 0});
    auto* log = sensor->AddComponent<ContactLog>();
    std::vector<SceneObject*> targets;
    for (const char* name : {"Destroyed", "Deactivated", "Moved", "Kept"}) {
        // All four targets stand in the same place, 2 units from the sensor and out of its reach
        // until the move below.
        SceneObject* t = Object(name, {0, 0, 0});
        AddBox(t);
        t->AddComponent<ContactLog>();
        targets.push_back(t);
    }
    log->onTriggerEnter = [&](Collider& other) {
        SceneObject& o = other.GetSceneObject();
        if (o.Name() == "Destroyed") SceneObject::DestroyImmediate(&o);
        if (o.Name() == "Deactivated") o.SetActive(false);
        if (o.Name() == "Moved") o.GetTransform().SetPosition({0, 10, 0});
    };
    Ref<SceneObject> kept(targets[3]);
    auto* keptLog = targets[3]->GetComponent<ContactLog>();

    sensorBody->MovePosition({0, 0, 0});  // into all four in one step
    Steps(1);
    // The enters were all due in the same step, so what the callback does to one target must not
    // lose the enters of those after it.
    EXPECT_EQ(log->events, (Strings{"enter:Destroyed", "enter:Deactivated", "enter:Moved", "enter:Kept"}));
    EXPECT_EQ(keptLog->events, (Strings{"enter:Sensor"}));
    // The exits caused inside the callbacks come with the following step, one for each target that
    // left.
    Steps(1);
    EXPECT_EQ(log->Count("exit:Destroyed"), 1);
    EXPECT_EQ(log->Count("exit:Deactivated"), 1);
    EXPECT_EQ(log->Count("exit:Moved"), 1);
    EXPECT_EQ(log->Count("exit:Kept"), 0);
    Steps(5);
    // Four enters and three exits make seven. The kept box is still inside and adds nothing.
    EXPECT_EQ(log->events.size(), 7u) << "nothing more";
}

// The anvil's underside starts at y = 1.5 and the egg's top is at 1, so the egg is hit first. Once
// the callback has destroyed it, the anvil must drop the remaining distance and rest on the floor
// with its centre at 0.5.
TEST_F(ContactTest, CollisionCallbackMayDestroyTheOtherBody) {
    Floor();
    SceneObject* anvil = Object("Anvil", {0, 2, 0});
    AddBox(anvil);
    AddBody(anvil);
    auto* anvilLog = anvil->AddComponent<ContactLog>();
    SceneObject* egg = Object("Egg", {0, 0.5f, 0});
    egg->AddComponent<SphereCollider>();
    AddBody(egg);
    Ref<SceneObject> eggRef(egg);
    anvilLog->onCollisionEnter = [](const Collision& c) {
        if (c.collider->Name() == "Egg") SceneObject::DestroyImmediate(&c.collider->GetSceneObject());
    };
    Steps(100);
    EXPECT_EQ(anvilLog->Count("hit:Egg"), 1);
    EXPECT_EQ(anvilLog->Count("hit:Floor"), 1) << "fell on once the egg was gone";
    EXPECT_NEAR(anvil->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_FALSE(eggRef);
}

TEST_F(ContactTest, LayerMatrixKeepsLayersApartForSolidsAndTriggers) {
    int ghost = Layers::NameToLayer("Ghost");
    // NameToLayer returns -1 for an unknown name, which must not be passed on as a layer.
    ASSERT_GE(ghost, 0);
    Floor();
    SceneObject* ghostBox = Object("GhostBox", {0, 2, 0});
    ghostBox->SetLayer(ghost);
    AddBox(ghostBox);
    AddBody(ghostBox);
    SceneObject* zone = Object("Zone", {3, 1, 0});
    AddBox(zone, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    SceneObject* ghostBall = Object("GhostBall", {3, 3, 0});
    ghostBall->SetLayer(ghost);
    ghostBall->AddComponent<SphereCollider>();
    AddBody(ghostBall);
    Steps(60);
    EXPECT_LT(ghostBox->GetTransform().Position().y, -1.0f) << "fell through the Default floor";
    EXPECT_TRUE(zoneLog->events.empty());

    // A body's collider on another layer than the body's own object follows its own layer.
    SceneObject* crate = Object("Crate", {6, 3, 0});
    AddBox(crate);
    AddBody(crate);
    // The position is in world space, so the foot hangs 1 below the crate. With the crate at rest
    // at 0.5 the foot is at -0.5, inside the slab. If the foot took the crate's layer, it would
    // hold the crate up at 1.5.
    SceneObject* foot = Object("GhostFoot", {6, 2, 0}, &crate->GetTransform());
    foot->SetLayer(ghost);
    AddBox(foot);
    Steps(100);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f) << "the ghost foot sank into the floor";
}

TEST_F(ContactTest, MatrixChangedAtRunTimeTakesEffect) {
    int debris = Layers::NameToLayer("Debris");
    Floor();
    SceneObject* box = Object("Box", {0, 0.5f, 0});
    box->SetLayer(debris);
    AddBox(box);
    AddBody(box);
    // The box has to be resting on the floor before the matrix changes, so that a contact that
    // already exists is tested and not just new ones.
    Steps(20);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(debris, 0));
    Physics::IgnoreLayerCollision(debris, 0);
    // Asked with the layers swapped, because a pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, debris));
    Steps(30);
    EXPECT_LT(box->GetTransform().Position().y, 0.0f);
}

TEST_F(ContactTest, LayerChangeOfAColliderTakesEffectAtTheNextStep) {
    Floor();
    SceneObject* box = Object("Box", {0, 0.5f, 0});
    AddBox(box);
    AddBody(box);
    Steps(20);
    // Changed while the box rests on the floor: the standing contact has to give way too.
    box->SetLayer(Layers::NameToLayer("Ghost"));
    Steps(30);
    EXPECT_LT(box->GetTransform().Position().y, 0.0f);
}

TEST_F(ContactTest, TriggerFlagAndSizeChangesTakeEffectAtTheNextStep) {
    Floor();
    SceneObject* box = Object("Box", {0, 0.5f, 0});
    BoxCollider* collider = AddBox(box);
    AddBody(box);
    Steps(20);
    // The taller box reaches 1.5 below its centre at 0.5, so it starts 1 deep in the floor and
    // must be pushed up until the centre is at 1.5.
    collider->size = {1, 3, 1};
    Steps(20);
    EXPECT_NEAR(box->GetTransform().Position().y, 1.5f, 0.05f) << "grew and stood up on the floor";
    collider->isTrigger = true;
    Steps(30);
    EXPECT_LT(box->GetTransform().Position().y, 0.0f) << "a trigger does not rest on the floor";
}

TEST_F(ContactTest, ColliderReparentedAwayFromItsBodyBecomesItsOwn) {
    // The shooting sensor starts under the character and detaches to the scene root.
    SceneObject* runner = Object("Runner", {0, 0, 0});
    AddBox(runner);
    Rigidbody* runnerBody = AddBody(runner, true);
    SceneObject* sensor = Object("Sensor", {0, 0, 3}, &runner->GetTransform());
    BoxCollider* sensorBox = AddBox(sensor, {1, 1, 1}, true);
    auto* log = sensor->AddComponent<ContactLog>();
    Steps(1);
    EXPECT_EQ(sensorBox->AttachedRigidbody(), runnerBody);

    // The second argument keeps the world position, so the sensor stays at z = 3 while the runner
    // goes to z = -20. Had it still belonged to the runner, it would have been carried off and
    // missed the ball placed at z = 3.
    sensor->GetTransform().SetParent(nullptr, true);
    runnerBody->MovePosition({0, 0, -20});
    SceneObject* ball = Object("Ball", {0, 0, 3});
    ball->AddComponent<SphereCollider>()->radius = 0.2f;
    AddBody(ball, false, false);
    Steps(2);
    EXPECT_EQ(sensorBox->AttachedRigidbody(), nullptr);
    EXPECT_EQ(log->events, (Strings{"enter:Ball"})) << "stayed where it was, as a static trigger";

    // The sensor and the ball's sphere now share one body. Their overlap has not changed, yet the
    // contact must end.
    sensor->GetTransform().SetParent(&ball->GetTransform(), true);
    Steps(1);
    EXPECT_EQ(sensorBox->AttachedRigidbody(), ball->GetComponent<Rigidbody>()) << "a new parent with a body";
    EXPECT_EQ(log->Count("exit:Ball"), 1) << "its own body's collider is no partner";
}

}  // namespace
}  // namespace engine::test
