/*
 * Forwards the static calls to the physics world of the running engine, which holds all the state.
 * The world is looked up on each call, so an engine must be running.
 */
#include "engine/physics/physics.h"

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
PhysicsWorld& World() {
    return Engine::Get().GetSystem<PhysicsWorld>();
}
}  // namespace

uint32_t Physics::DefaultRaycastLayers() {
    int ignored = Layers::NameToLayer("Ignore Raycast");
    // If the ignored layer were number 2, the mask would be 0xFFFFFFFB. Without a layer of that
    // name the lookup is negative, which must not reach the shift, and every layer is kept.
    return ignored < 0 ? ALL_LAYERS : ALL_LAYERS & ~(1u << ignored);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
    return World().Raycast(Ray(origin, direction), maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
    return World().Raycast(ray, maxDistance, layerMask, triggers, hit);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The matrix stores which layers collide, so the flag is inverted here and again when read
    // back.
    World().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !World().Matrix().Collide(layerA, layerB);
}

Vec3 Physics::Gravity() {
    return World().Gravity();
}

void Physics::SetGravity(Vec3 gravity) {
    World().SetGravity(gravity);
}

void Physics::SyncTransforms() {
    World().SyncTransforms();
}

}  // namespace engine
