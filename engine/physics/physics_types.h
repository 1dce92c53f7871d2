// Registration of the physics component types with the data format.
#pragma once

namespace engine {

// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, BoxCollider2D, CircleCollider2D.
// Safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace engine
