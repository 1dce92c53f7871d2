/*
 * Plays out small scenes in the physics world and checks where bodies end up, which contacts get
 * reported and when a change takes effect. The tests build objects with the fixture's helpers,
 * queue forces, poses or velocities on a body, run fixed steps with Steps and then read the
 * transform, the body and the contact logs. Expected values build in a step of 0.02 s, so 50 steps
 * make one second. Loops over cases destroy their object before the next case, because the next
 * one starts at the same spot.
 */
#include <cmath>

#include "engine/core/allocation_counter.h"

#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, DroppedBodyLandsOnTheFloorWithOneCollision) {
    SceneObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    SceneObject* box = Object("Box", {0, 3, 0});
    AddBox(box);
    Rigidbody* body = AddBody(box);
    auto* log = box->AddComponent<ContactLog>();

    // The box falls 2.5 units before its underside meets the floor, about 0.71 s or 36 steps; the
    // rest of the 150 steps is time to settle.
    Steps(150);

    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body->Velocity().Length(), 0.0f, 0.05f);
    // A single entry after more than a hundred steps of resting shows that a lasting contact is
    // reported once, not anew on each step.
    EXPECT_EQ(log->events, (std::vector<std::string>{"hit:Floor"}));
    EXPECT_EQ(floorLog->events, (std::vector<std::string>{"hit:Box"}));
    ASSERT_EQ(log->collisions.size(), 1u);
    EXPECT_EQ(log->collisions[0].rigidbody, nullptr) << "the floor has no body";
    EXPECT_NEAR(log->collisions[0].normal.y, 1.0f, 1e-3f) << "points from the floor towards the box";
    EXPECT_NEAR(log->collisions[0].point.y, 0.0f, 0.1f)
        << "met at the surface, give or take the first penetration";
    // Both sides log the same meeting from their own view: the floor is given the box's body, and
    // its normal is the box's normal turned round.
    EXPECT_EQ(floorLog->collisions[0].rigidbody, body);
    EXPECT_NEAR(floorLog->collisions[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ImpulseGivesTheExpectedPeakHeight) {
    struct Case {
        float mass;
        float impulse;
    };
    for (Case c : {Case{1.0f, 5.0f}, Case{2.0f, 10.0f}, Case{0.5f, 4.0f}, Case{4.0f, 30.0f}}) {
        SceneObject* ball = Object("Ball", {0, 0, 0});
        ball->AddComponent<SphereCollider>();
        Rigidbody* body = AddBody(ball);
        body->SetMass(c.mass);
        body->AddForce({0, c.impulse, 0}, ForceMode::Impulse);
        EXPECT_EQ(body->Velocity(), Vec3{}) << "an impulse waits for the step";

        float peak = 0;
        // The impulse is still pending on the first pass, so the velocity is zero there; with >
        // instead of >= the loop would end before any step ran. It stops at the first downward
        // velocity, and the cap of 200 steps (4 s) keeps a ball that never turns from looping
        // forever.
        for (int i = 0; i < 200 && body->Velocity().y >= 0; ++i) {
            Steps(1);
            peak = std::max(peak, ball->GetTransform().Position().y);
        }
        // Launch speed is impulse over mass, and the peak follows from v0 squared over 2g. For
        // mass 0.5 and impulse 4, v0 is 8, the peak is 64 / 19.62 = 3.26 and the tolerance is 0.5
        // * 8 * 0.02 + 0.01 = 0.09.
        float v0 = c.impulse / c.mass;
        float expected = v0 * v0 / (2 * 9.81f);
        // Stepping at 0.02 s falls short of the exact parabola by about v0 * dt / 2.
        EXPECT_NEAR(peak, expected, 0.5f * v0 * 0.02f + 0.01f)
            << "mass " << c.mass << ", impulse " << c.impulse;
        SceneObject::DestroyImmediate(ball);
    }
}

TEST_F(RigidbodyTest, ForceModesScaleWithMassAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, pushing 10 along x on a body of mass 2 without gravity
    };
    // Force and Acceleration are spread over time, so one step gives them a factor of 0.02;
    // Impulse and VelocityChange act at once. Force and Impulse divide by the mass of 2, the other
    // two ignore it. The speeds come to 0.1, 0.2, 5 and 10, all different, so no mode can pass for
    // another.
    for (Case c : {Case{ForceMode::Force, 10.0f / 2 * 0.02f}, Case{ForceMode::Acceleration, 10.0f * 0.02f},
                   Case{ForceMode::Impulse, 10.0f / 2}, Case{ForceMode::VelocityChange, 10.0f}}) {
        SceneObject* o = Object("Body", {0, 0, 0});
        AddBox(o);
        Rigidbody* body = AddBody(o, false, false);
        body->SetMass(2);
        body->SetAngularDrag(0);
        body->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-5f) << static_cast<int>(c.mode);
        SceneObject::DestroyImmediate(o);
    }
}

TEST_F(RigidbodyTest, KinematicBodyPushesADynamicOneAndIsNotPushedBack) {
    Floor();
    SceneObject* crate = Object("Crate", {0, 0.5f, 0});
    AddBox(crate);
    AddBody(crate);
    SceneObject* pusher = Object("Pusher", {-2, 0.5f, 0});
    AddBox(pusher);
    Rigidbody* kinematic = AddBody(pusher, true);
    Steps(5);

    Vec3 target = pusher->GetTransform().Position();
    // The facing sides start 1 unit apart (-1.5 and -0.5), so at 0.04 a step the pusher meets the
    // crate after about 25 steps and pushes it for the rest of the run.
    for (int i = 0; i < 100; ++i) {
        target.x += 0.04f;  // 2 units per second
        kinematic->MovePosition(target);
        EXPECT_EQ(kinematic->Position(), target) << "reads the target before its step";
        Steps(1);
        // Checked after each step, since a push back from the crate could show up for only a
        // moment and be made up by the next MovePosition.
        ASSERT_NEAR(pusher->GetTransform().Position().x, target.x, 1e-5f) << "step " << i;
        ASSERT_NEAR(pusher->GetTransform().Position().y, 0.5f, 1e-5f);
    }
    // The pusher ends at x = 2. Two unit boxes side by side have centres 1 apart, so the crate
    // should be near 3; asking for 2.9 leaves room for a little overlap.
    EXPECT_GT(crate->GetTransform().Position().x, target.x + 0.9f) << "the crate was pushed ahead";
    EXPECT_GT(kinematic->Velocity().x, 1.9f) << "a kinematic body moves by velocity between its poses";
}

TEST_F(RigidbodyTest, MovePositionPlacesADynamicBodyAtTheNextStepKeepingItsVelocity) {
    SceneObject* o = Object("Body", {0, 0, 0});
    AddBox(o);
    Rigidbody* body = AddBody(o, false, false);
    body->SetVelocity({1, 0, 0});
    body->MovePosition({5, 2, 0});
    body->MovePosition({5, 3, 0});  // the later call wins
    EXPECT_EQ(o->GetTransform().Position(), Vec3{}) << "nothing moves before the step";
    // The body already answers with the pending target while the transform still holds the old
    // pose, so the two disagree until the step runs.
    EXPECT_EQ(body->Position(), (Vec3{5, 3, 0}));
    Steps(1);
    Vec3 p = o->GetTransform().Position();
    // The step places the body at x = 5 and then moves it by its kept velocity: 5 + 1 * 0.02 =
    // 5.02.
    EXPECT_NEAR(p.x, 5.02f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBody) {
    Floor();
    SceneObject* o = Object("Body", {0, 5, 0});
    AddBox(o);
    Rigidbody* body = AddBody(o);
    Steps(10);
    Vec3 fallingVelocity = body->Velocity();
    // Writing the transform directly changes the place only. Ten steps of gravity have brought the
    // body to about 1.96 units per second downwards, and the next step must add to that speed, not
    // start again from zero.
    o->GetTransform().SetPosition({3, 2, 0});
    Steps(1);
    EXPECT_NEAR(o->GetTransform().Position().x, 3.0f, 1e-5f);
    EXPECT_LT(o->GetTransform().Position().y, 2.0f);
    EXPECT_LT(body->Velocity().y, fallingVelocity.y) << "kept its speed and went on falling";
    Steps(100);
    EXPECT_NEAR(o->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(o->GetTransform().Position().x, 3.0f, 0.01f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotTurn) {
    struct Case {
        bool x, y, z;
    };
    // The first case leaves only y free, the second frees x and z, and the third freezes
    // everything.
    for (Case c : {Case{true, false, true}, Case{false, true, false}, Case{true, true, true}}) {
        SceneObject* o = Object("Spinner", {0, 0, 0});
        // Unequal sides give unequal inertia, under which spin can in general pass from one axis
        // to another; the frozen axes have to stay at zero even for such a shape.
        AddBox(o, {1, 2, 3});
        Rigidbody* body = AddBody(o, false, false);
        body->SetFreezeRotation(c.x, c.y, c.z);
        body->SetAngularVelocity({2, 3, 4});
        Steps(20);
        Vec3 w = body->AngularVelocity();
        Quat r = o->GetTransform().Rotation();
        // Turning only about free world axes leaves the frozen axes' directions where they were.
        EXPECT_TRUE(!c.x || w.x == 0.0f);
        EXPECT_TRUE(!c.y || w.y == 0.0f);
        EXPECT_TRUE(!c.z || w.z == 0.0f);
        // With x and z frozen the body can turn only about world y, which leaves its up direction
        // as it was. This also holds when y is frozen too.
        if (c.x && c.z) {
            EXPECT_NEAR((r * Vec3::Up()).y, 1.0f, 1e-5f);
        } else if (c.y) {
            EXPECT_GT(Quat::Angle(r, Quat::Identity()), 1.0f) << "free axes still turn";
        }
        if (c.x && c.y && c.z) {
            EXPECT_NEAR(Quat::Angle(r, Quat::Identity()), 0.0f, 1e-3f);
        }
        SceneObject::DestroyImmediate(o);
    }
}

TEST_F(RigidbodyTest, FrozenBodyLandsOnAnEdgeWithoutTipping) {
    Floor();
    SceneObject* o = Object("Tilted", {0, 2, 0});
    o->GetTransform().SetEulerAngles({0, 0, 30});
    AddBox(o);
    Rigidbody* body = AddBody(o);
    body->SetFreezeRotation(true, true, true);
    Quat start = o->GetTransform().Rotation();
    Steps(100);
    EXPECT_NEAR(Quat::Angle(o->GetTransform().Rotation(), start), 0.0f, 1e-3f);
    // At 30 degrees the lowest edge lies 0.5 * (cos 30 + sin 30) = 0.68 below the centre, so a
    // body balanced on its edge rests near 0.68, not at the 0.5 of a flat box.
    EXPECT_LT(o->GetTransform().Position().y, 1.0f) << "it did land";
}

TEST_F(RigidbodyTest, ExplosionScattersBodiesAwayFromItsCentre) {
    Floor();
    const Vec3 centre{0, 0.5f, 0};
    std::vector<SceneObject*> ring;
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * PI / 4;
        // Odd cubes stand 2 units from the centre and even ones 5, so ring[1] is a near cube and
        // ring[0] a far one in the speed check below.
        float r = i % 2 ? 2.0f : 5.0f;
        SceneObject* o = Object("Cube" + std::to_string(i), {r * std::cos(a), 0.25f, r * std::sin(a)});
        AddBox(o, {0.5f, 0.5f, 0.5f});
        AddBody(o);
        ring.push_back(o);
    }
    SceneObject* far = Object("Far", {15, 0.25f, 0});
    AddBox(far, {0.5f, 0.5f, 0.5f});
    Rigidbody* farBody = AddBody(far);
    // The cubes settle before their positions are noted, so that settling is not counted as
    // movement caused by the explosion.
    Steps(5);
    std::vector<Vec3> before;
    for (SceneObject* o : ring) before.push_back(o->GetTransform().Position());
    Vec3 farBefore = far->GetTransform().Position();

    for (SceneObject* o : ring) o->GetComponent<Rigidbody>()->AddExplosionForce(300, centre, 10, 3);
    farBody->AddExplosionForce(300, centre, 10, 3);
    Steps(1);
    float nearSpeed = ring[1]->GetComponent<Rigidbody>()->Velocity().Length();
    float farSpeed = ring[0]->GetComponent<Rigidbody>()->Velocity().Length();
    // A push that fades in a straight line over the radius of 10 would be 0.8 at distance 2 and
    // 0.5 at distance 5, a ratio of 1.6; the bound of 1.4 sits a little below that.
    EXPECT_GT(nearSpeed, farSpeed * 1.4f) << "the push falls off with distance";
    EXPECT_GT(ring[1]->GetComponent<Rigidbody>()->Velocity().y, 0.0f) << "the upward modifier lifts";
    Steps(10);

    for (size_t i = 0; i < ring.size(); ++i) {
        Vec3 moved = ring[i]->GetTransform().Position() - before[i];
        Vec3 outward = Vec3{before[i].x - centre.x, 0, before[i].z - centre.z}.Normalized();
        Vec3 flat{moved.x, 0, moved.z};
        // For a direction of unit length, a dot product above 0.9 of the travelled length means
        // the path lies within about 26 degrees of straight outwards. Height is dropped first so
        // that the upward lift does not count.
        EXPECT_GT(Vec3::Dot(flat, outward), 0.9f * flat.Length())
            << ring[i]->Name() << " flew away from the centre";
        EXPECT_GT(flat.Length(), 0.1f);
    }
    EXPECT_NEAR(Vec3::Distance(far->GetTransform().Position(), farBefore), 0.0f, 1e-4f)
        << "beyond the radius";
}

TEST_F(RigidbodyTest, BodyAddedAtRunTimeTakesOverTheStaticCollider) {
    Floor();
    SceneObject* o = Object("Block", {0, 3, 0});
    AddBox(o);
    Steps(10);
    EXPECT_EQ(o->GetTransform().Position().y, 3.0f) << "a collider without a body stays put";
    // The collider is already in the world as a static one. Adding the body must attach it at
    // once, before any step, and let it fall.
    Rigidbody* body = AddBody(o);
    EXPECT_EQ(o->GetComponent<Collider>()->AttachedRigidbody(), body);
    Steps(100);
    EXPECT_NEAR(o->GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, DestroyedBodyLeavesItsCollidersStaticAndNewBodiesScatterThem) {
    // The wall of cubes: one kinematic body over the cube colliders, destroyed when the wall bursts.
    Floor();
    SceneObject* wall = Object("Wall", {0, 1, 0});
    Rigidbody* wallBody = AddBody(wall, true);
    std::vector<SceneObject*> cubes;
    for (int i = 0; i < 3; ++i) {
        SceneObject* cube =
            Object("Cube" + std::to_string(i), {static_cast<float>(i) - 1, 1, 0}, &wall->GetTransform());
        AddBox(cube, {0.9f, 0.9f, 0.9f});
        cubes.push_back(cube);
    }
    Steps(2);
    EXPECT_EQ(cubes[0]->GetComponent<Collider>()->AttachedRigidbody(), wallBody);

    // The body sits on the parent while the colliders belong to the children, so destroying it
    // leaves them in place; they lose their attachment immediately, with no step in between.
    Component::Destroy(wallBody);
    EXPECT_EQ(cubes[0]->GetComponent<Collider>()->AttachedRigidbody(), nullptr);
    Steps(5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->Name(), "Cube1") << "the colliders stay where they were";
    EXPECT_EQ(cubes[1]->GetTransform().Position().y, 1.0f);

    for (SceneObject* cube : cubes) {
        Rigidbody* body = AddBody(cube);
        // The centre lies one unit behind the wall on z, so all three cubes are driven towards
        // positive z.
        body->AddExplosionForce(300, {0, 1, -1}, 10, 3);
        cube->SetLayer(9);
    }
    Steps(10);
    for (SceneObject* cube : cubes) {
        EXPECT_GT(cube->GetTransform().Position().z, 0.2f) << cube->Name() << " flew off";
        EXPECT_EQ(cube->GetComponent<Collider>()->AttachedRigidbody(), cube->GetComponent<Rigidbody>());
    }
}

TEST_F(RigidbodyTest, TimeScaleZeroRunsNoStep) {
    SceneObject* o = Object("Body", {0, 5, 0});
    AddBox(o);
    AddBody(o);
    Steps(3);
    Vec3 p = o->GetTransform().Position();
    Time::SetTimeScale(0);
    // No step may run at all here, which is why the position is compared exactly.
    Steps(30);
    EXPECT_EQ(o->GetTransform().Position(), p);
    Time::SetTimeScale(1);
    Steps(1);
    EXPECT_LT(o->GetTransform().Position().y, p.y);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesWhenPushed) {
    Floor();
    SceneObject* o = Object("Body", {0, 0.5f, 0});
    AddBox(o);
    Rigidbody* body = AddBody(o);
    Steps(200);
    EXPECT_TRUE(body->IsSleeping());
    // The floor has no body, so the box is the only one that can be counted.
    EXPECT_EQ(World().SleepingBodyCount(), 1u);
    body->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_FALSE(body->IsSleeping());
    // One step at 5 units per second, less 0.196 for gravity, lifts the box by about 0.096 to
    // 0.596.
    EXPECT_GT(o->GetTransform().Position().y, 0.55f);
}

TEST_F(RigidbodyTest, DisabledBodyKeepsItsVelocityForWhenItComesBack) {
    SceneObject* o = Object("Body", {0, 0, 0});
    AddBox(o);
    Rigidbody* body = AddBody(o, false, false);
    body->SetVelocity({2, 0, 0});
    Steps(5);
    o->SetActive(false);
    // Five steps at speed 2 cover 2 * 5 * 0.02 = 0.2. These five inactive ones must add nothing,
    // and the last five bring the total to 0.4.
    Steps(5);
    EXPECT_NEAR(o->GetTransform().Position().x, 0.2f, 1e-4f);
    o->SetActive(true);
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-4f);
    Steps(5);
    EXPECT_NEAR(o->GetTransform().Position().x, 0.4f, 1e-4f);
}

// A pooled projectile: a body with a solid box and a trigger child, fired through a sensor onto the
// floor, put away and fired again. Each shot must play as the first did, and coming back out of the
// pool (and going into it) allocates nothing.
TEST_F(RigidbodyTest, APooledBodyComesBackAsItFirstCameWithoutAllocating) {
    SceneObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    SceneObject* sensor = Object("Sensor", {2, 1, 0});
    AddBox(sensor, {1, 4, 4}, true);
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    SceneObject* shot = Object("Shot", {0, 1, 0});
    BoxCollider* box = AddBox(shot, {0.5f, 0.5f, 0.5f});
    AddBox(Object("Reach", {0, 0, 0}, &shot->GetTransform()), {1, 1, 1}, true);
    Rigidbody* body = AddBody(shot);
    auto* shotLog = shot->AddComponent<ContactLog>();
    // The shot begins inactive, so the first firing comes out of the pool just like the later
    // ones.
    shot->SetActive(false);

    struct Shot {
        std::vector<std::string> shotEvents, floorEvents, sensorEvents;
        Vec3 position;
        uint64_t allocations = 0;  // taking it out of the pool and putting it back
    };
    auto fire = [&] {
        for (ContactLog* log : {floorLog, sensorLog, shotLog}) log->events.clear();
        shot->GetTransform().SetPositionAndRotation({0, 1, 0}, Quat::Identity());
        uint64_t before = AllocationCounter::Count();
        shot->SetActive(true);
        // A body keeps its velocity while inactive, so both velocities are set again; otherwise
        // spin left from the last landing would carry into this shot.
        body->SetVelocity({8, 0, 0});
        body->SetAngularVelocity({});
        // Only activation and deactivation are counted, in two windows. The 80 steps between them,
        // with the logging they cause, stay outside.
        uint64_t taken = AllocationCounter::Count() - before;
        Steps(80);
        Shot result;
        result.position = shot->GetTransform().Position();
        before = AllocationCounter::Count();
        shot->SetActive(false);
        result.allocations = taken + AllocationCounter::Count() - before;
        // Logs are copied only after this step; copied earlier, they would lack the exits caused
        // by deactivation.
        Steps(1);  // the step that reports its exits
        result.shotEvents = shotLog->events;
        result.floorEvents = floorLog->events;
        result.sensorEvents = sensorLog->events;
        return result;
    };
    Shot first = fire();
    // The sensor spans x from 1.5 to 2.5. Reach extends 0.5 either side and Shot 0.25, so going
    // right Reach enters at x = 1 and Shot at 1.25, and Shot leaves at 2.75 and Reach at 3.
    EXPECT_EQ(first.sensorEvents,
              (std::vector<std::string>{"enter:Reach", "enter:Shot", "exit:Shot", "exit:Reach"}));
    EXPECT_EQ(first.floorEvents, (std::vector<std::string>{"enter:Reach", "hit:Shot", "exit:Reach"}));
    // The first shot's allocations are not checked; from the second on, the count must be zero.
    for (int again = 1; again <= 3; ++again) {
        Shot next = fire();
        EXPECT_EQ(next.shotEvents, first.shotEvents) << "shot " << again;
        EXPECT_EQ(next.floorEvents, first.floorEvents) << "shot " << again;
        EXPECT_EQ(next.sensorEvents, first.sensorEvents) << "shot " << again;
        EXPECT_LT((next.position - first.position).Length(), 1e-4f) << "shot " << again;
        EXPECT_EQ(next.allocations, 0u) << "shot " << again;
    }

    // Resized while put away: it comes back with its new size.
    box->size = {1.5f, 1.5f, 1.5f};
    Shot bigger = fire();
    EXPECT_NEAR(bigger.position.y, 0.75f, 0.05f) << "rests on its new half height";
}

}  // namespace
}  // namespace engine::test
