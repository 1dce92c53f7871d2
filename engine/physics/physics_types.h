// Registration of the physics component types with the data format.
#pragma once

namespace engine {

// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, BoxCollider2D, CircleCollider2D (and
// the fields of their bases Collider and Collider2D). Safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace engine
