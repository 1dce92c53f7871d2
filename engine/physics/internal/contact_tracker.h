// The pairs of colliders that touch, and what changed about them in a step.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

class btCollisionDispatcher;

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::physics_internal {

// Pairs are keyed by the colliders' ids (a collider gets a fresh id each time it enters the
// world), so the table's order, and with it the order of exit events, is the same in every run.
// A pair that is not found in a step's contacts has ended: the other side moved away, or left the
// world. A collider that left the world is kept alive (it and its objects up to the root) until
// the step that reports its exits has sent them, so the callback can still read it.
class ContactTracker {
public:
    ContactTracker();

    struct Event {
        enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
        Kind kind = Kind::TriggerEnter;
        Collider* a = nullptr;  // the collider with the lower id
        Collider* b = nullptr;
        Ref<Rigidbody> bodyA;
        Ref<Rigidbody> bodyB;
        Vec3 point;
        Vec3 normalOnA;  // from b towards a
    };

    // Exits first, then enters; each in the order of the pairs' collider ids, so in the order the
    // colliders entered the world. Valid until EndStep.
    const std::vector<Event>& Collect(btCollisionDispatcher& dispatcher);
    void Retire(Collider& collider);
    // What Retire kept so far stays alive until EndStep, once the events of the step have been sent.
    void HoldRetiredThroughStep();
    void EndStep();
    void Clear();

    static void Deliver(const Event& event);

private:
    struct Key {
        uint64_t low = 0;
        uint64_t high = 0;
        bool trigger = false;
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        Ref<Rigidbody> bodyA;
        Ref<Rigidbody> bodyB;
        uint64_t seenInStep = 0;
    };

    // Sorted by key; a vector so that a new pair reuses storage instead of allocating a node.
    std::vector<std::pair<Key, Pair>> pairs;
    // Buffers kept from step to step so that a step with contacts allocates nothing.
    std::vector<std::pair<Key, Event>> enters;
    std::vector<Event> events;
    uint64_t step = 0;
    std::vector<std::shared_ptr<Object>> retired;
    std::vector<std::shared_ptr<Object>> heldThroughStep;
};

}  // namespace engine::physics_internal
