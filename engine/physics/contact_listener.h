// How contact events reach components: implement ContactListener next to Component.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider;
class Collider2D;
class Rigidbody;

// A solid contact as seen from one side.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the body that collider belongs to; null for a static collider
    Vec3 point;                      // where the two touch, in world space
    Vec3 normal;                     // unit, pointing from the other collider towards this side
};

// After each physics step the world sends what changed: exits before enters, each in the order the
// colliders entered the world.
//   OnTriggerEnter / OnTriggerExit  when a trigger collider and another collider start or stop
//                                   overlapping; at least one of the two must belong to a body
//                                   (any kind). Two colliders without a body never report.
//   OnCollisionEnter                when two solid colliders start touching and at least one of
//                                   them belongs to a dynamic body.
//   OnTriggerEnter2D                when two 2D colliders start overlapping and one is a trigger.
// Each event goes to every enabled component of the collider's own object and, when different, of
// the object of the body the collider belongs to, with the other collider as the argument. A pair
// of colliders gets one enter until it exits; disabling or destroying either side is an exit,
// delivered after the next step (the gone collider stays readable through that callback). The
// world's layer collision matrix applies to every kind.
//
// Callbacks may destroy, disable, move or create objects, the other side included: the events of
// the step were gathered before the first one is sent, and events for a component or object that
// is gone or inactive by its turn are skipped.
//
// The world finds listeners with dynamic_cast on the components of those objects:
//   class Coin : public Component, public ContactListener { void OnTriggerEnter2D(Collider2D&) override; };
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
};

}  // namespace engine
