/*
 * Turns Bullet's contact manifolds into enter and exit events by comparing them with the pairs
 * kept from the previous call. Collect stamps each touching pair with the current step number; a
 * pair left with an older stamp has ended. Deliver then passes one event to the listeners on both
 * sides. Retire gathers owning references to a leaving collider and its parents, and
 * HoldRetiredThroughStep moves them to a buffer that lasts until EndStep or Clear.
 */
#include "engine/physics/internal/contact_tracker.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/listener_dispatch.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_internal {

namespace {

Ref<Rigidbody> BodyOf(const ColliderRecord& c) {
    return Ref<Rigidbody>(c.body ? c.body->component : nullptr);
}

int DeepestPoint(const btPersistentManifold& m) {
    int deepest = 0;
    for (int k = 1; k < m.getNumContacts(); ++k)
        if (m.getContactPoint(k).getDistance() < m.getContactPoint(deepest).getDistance()) deepest = k;
    return deepest;
}

// One side of an event: the collider's own object, then its body's object when that differs.
template <class F>
void SendToSide(Collider& self, Rigidbody* body, F&& call) {
    SceneObject* own = &self.GetSceneObject();
    SendToListeners(own, call);
    if (body && &body->GetSceneObject() != own) SendToListeners(&body->GetSceneObject(), call);
}

}  // namespace

ContactTracker::ContactTracker() {
    // Room for a level's contacts from the start, so the first busy step allocates nothing either.
    constexpr size_t RESERVED = 64;
    pairs.reserve(RESERVED);
    enters.reserve(RESERVED);
    events.reserve(RESERVED);
    // A collider leaving holds itself and each of its parents: a wall of cubes destroyed at once
    // holds a few hundred.
    constexpr size_t RETIRED = 256;
    retired.reserve(RETIRED);
    heldThroughStep.reserve(RETIRED);
}

// Exits come first, then enters in key order. The returned list is reused: the next Collect,
// EndStep or Clear empties it.
const std::vector<ContactTracker::Event>& ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    ++step;
    events.clear();
    enters.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps a manifold for a near pair even while it has no contact points.
        if (m.getNumContacts() == 0) continue;
        const btManifoldPoint& pt = m.getContactPoint(DeepestPoint(m));
        ColliderRecord* first = BulletWorld::ColliderOf(m.getBody0(), pt.m_index0);
        ColliderRecord* second = BulletWorld::ColliderOf(m.getBody1(), pt.m_index1);
        if (!first || !second || first == second) continue;
        bool trigger = first->trigger || second->trigger;
        // Solid contacts count within Bullet's contact margin (steady while resting); triggers
        // only once the volumes overlap.
        if (trigger && pt.getDistance() > 0) continue;
        Vec3 normal = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
        // Bullet may give the two bodies in either order, so the lower id goes first to yield one
        // key per pair. With ids 9 and 4 the two swap, and the normal is negated so that it still
        // points towards the first, now 4.
        if (first->id > second->id) {
            std::swap(first, second);
            normal = -normal;
        }
        // The trigger flag is part of the key, so a touching pair that turns from trigger to solid
        // gets a trigger exit and a collision enter.
        const Key key{first->id, second->id, trigger};
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const auto& entry, const Key& k) { return entry.first < k; });
        const bool inserted = it == pairs.end() || it->first != key;
        // Inserting at the lower bound keeps the list sorted, which the next search relies on.
        if (inserted) it = pairs.insert(it, {key, Pair{}});
        Pair& pair = it->second;
        if (pair.seenInStep == step) continue;  // another part of the same pair
        pair.seenInStep = step;
        if (!inserted) continue;
        // Kept for the exit event, which has no manifold to read them from.
        pair.a = first->component;
        pair.b = second->component;
        pair.bodyA = BodyOf(*first);
        pair.bodyB = BodyOf(*second);
        Event e;
        e.kind = trigger ? Event::Kind::TriggerEnter : Event::Kind::CollisionEnter;
        e.a = pair.a;
        e.b = pair.b;
        e.bodyA = pair.bodyA;
        e.bodyB = pair.bodyB;
        e.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        e.normalOnA = normal;
        enters.emplace_back(key, std::move(e));
    }
    for (const auto& [key, pair] : pairs) {
        // Solid pairs end without an event.
        if (pair.seenInStep == step || !key.trigger) continue;
        Event e;
        e.kind = Event::Kind::TriggerExit;
        e.a = pair.a;
        e.b = pair.b;
        e.bodyA = pair.bodyA;
        e.bodyB = pair.bodyB;
        events.push_back(std::move(e));
    }
    // Ended solid pairs go too, so touching again counts as a new enter.
    std::erase_if(pairs, [this](const auto& entry) { return entry.second.seenInStep != step; });
    // Manifold order is Bullet's own; sorting by key makes the event order independent of it.
    std::sort(enters.begin(), enters.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [key, e] : enters) events.push_back(std::move(e));
    enters.clear();
    return events;
}

void ContactTracker::Retire(Collider& collider) {
    // The lock yields null when no shared pointer owns the object any more, and it is then
    // skipped.
    if (auto self = collider.weak_from_this().lock()) retired.push_back(std::move(self));
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        if (auto object = t->GetSceneObject().weak_from_this().lock()) retired.push_back(std::move(object));
    }
}

void ContactTracker::HoldRetiredThroughStep() {
    // The held buffer should be empty here, as EndStep leaves it, or its old references would land
    // back in the retired list. Colliders retired after the swap wait for the next one.
    heldThroughStep.swap(retired);
    // The two buffers take turns; both grow to the larger, so colliders leaving later allocate nothing.
    if (retired.capacity() < heldThroughStep.capacity()) retired.reserve(heldThroughStep.capacity());
}

void ContactTracker::EndStep() {
    // Events go before the references that may be all that keeps their colliders alive.
    events.clear();
    heldThroughStep.clear();
}

// Dropped pairs send no exit, and those still touching enter anew at the next Collect.
void ContactTracker::Clear() {
    pairs.clear();
    enters.clear();
    events.clear();
    retired.clear();
    heldThroughStep.clear();
}

void ContactTracker::Deliver(const Event& e) {
    Rigidbody* bodyA = e.bodyA.Get();
    Rigidbody* bodyB = e.bodyB.Get();
    switch (e.kind) {
        case Event::Kind::TriggerEnter:
            SendToSide(*e.a, bodyA, [&](ContactListener& l) { l.OnTriggerEnter(*e.b); });
            SendToSide(*e.b, bodyB, [&](ContactListener& l) { l.OnTriggerEnter(*e.a); });
            break;
        case Event::Kind::TriggerExit:
            SendToSide(*e.a, bodyA, [&](ContactListener& l) { l.OnTriggerExit(*e.b); });
            SendToSide(*e.b, bodyB, [&](ContactListener& l) { l.OnTriggerExit(*e.a); });
            break;
        case Event::Kind::CollisionEnter: {
            // Each side is told of the other collider, with the normal pointing towards itself: if
            // A gets (0, 1, 0), B gets (0, -1, 0).
            Collision onA{e.b, bodyB, e.point, e.normalOnA};
            Collision onB{e.a, bodyA, e.point, -e.normalOnA};
            SendToSide(*e.a, bodyA, [&](ContactListener& l) { l.OnCollisionEnter(onA); });
            SendToSide(*e.b, bodyB, [&](ContactListener& l) { l.OnCollisionEnter(onB); });
            break;
        }
    }
}

}  // namespace engine::physics_internal
