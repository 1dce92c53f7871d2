// A fresh engine over the test data per test, with helpers that build bodies and colliders.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine::test {

// Writes every contact callback as "<kind>:<other object's name>".
class ContactLog : public Component, public ContactListener {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    // Optional hooks that let a test act from inside a callback. They run after the event is
    // recorded, so the log entry exists even if the hook destroys the other object.
    std::function<void(Collider&)> onTriggerEnter;
    std::function<void(const Collision&)> onCollisionEnter;

    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter:" + other.Name());
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.Name()); }
    void OnCollisionEnter(const Collision& collision) override {
        events.push_back("hit:" + collision.collider->Name());
        collisions.push_back(collision);
        if (onCollisionEnter) onCollisionEnter(collision);
    }
    // There is no 2D exit entry, so a 2D test can see that a contact ended only by a further
    // enter.
    void OnTriggerEnter2D(Collider2D& other) override { events.push_back("enter2D:" + other.Name()); }

    int Count(const std::string& event) const {
        int n = 0;
        // Adds 1 for each exact match, as the comparison is evaluated before the addition.
        for (const auto& e : events) n += e == event;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The engine is built in the initialiser list and the component types are registered next,
    // before a derived fixture's constructor or a test body can add components.
    explicit PhysicsTest(std::filesystem::path assets = DRIZZLE_TEST_DATA_DIR)
        : engine(Headless(std::move(assets))) {
        RegisterPhysicsTypes();
    }
    // Static because it runs while the engine member is still being constructed.
    static EngineConfig Headless(std::filesystem::path assets) {
        EngineConfig config;
        config.assetsDir = std::move(assets);
        config.headless = true;
        return config;
    }

    // One frame of exactly one fixed step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(Time::FixedDeltaTime());
    }
    PhysicsWorld& World() { return engine.GetSystem<PhysicsWorld>(); }

    static SceneObject* Object(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        SceneObject* o = parent ? SceneObject::Create(name, parent) : SceneObject::Create(name);
        // Set after parenting and in world space: a child given z = -8 under a parent at z = -10
        // stands at -8, not at -18.
        o->GetTransform().SetPosition(position);
        return o;
    }
    static BoxCollider* AddBox(SceneObject* o, Vec3 size = {1, 1, 1}, bool trigger = false) {
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    // By default the body is dynamic and falls. A test that needs it to stay put passes gravity as
    // false or makes it kinematic.
    static Rigidbody* AddBody(SceneObject* o, bool kinematic = false, bool gravity = true) {
        auto* body = o->AddComponent<Rigidbody>();
        body->SetKinematic(kinematic);
        body->SetUseGravity(gravity);
        return body;
    }
    // A static 40 x 1 x 40 slab whose top is at y = 0.
    static SceneObject* Floor() {
        SceneObject* floor = Object("Floor", {0, -0.5f, 0});
        AddBox(floor, {40, 1, 40});
        return floor;
    }

    // Lives as long as one test, so no object pointer may be kept beyond it.
    Engine engine;
};

}  // namespace engine::test
