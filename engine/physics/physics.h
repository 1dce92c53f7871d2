// Queries and settings of the running engine's physics world, reached through static functions.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/math.h"
#include "engine/core/ray.h"

namespace engine {

class Collider;
class Rigidbody;

// Whether a query sees trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// The nearest hit of a ray. The pointers are valid for the rest of the frame; keep a Ref to hold on.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;  // unit, facing the ray's origin side of the surface
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body; null for a static collider
};

class Physics {
public:
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // Every layer but "Ignore Raycast".
    static uint32_t DefaultRaycastLayers();

    // The nearest collider on a layer of `layerMask` that the ray meets within `maxDistance`.
    // A ray that starts inside a collider does not hit that collider.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        uint32_t layerMask = DefaultRaycastLayers(),
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        uint32_t layerMask = DefaultRaycastLayers(),
                        QueryTriggers triggers = QueryTriggers::Ignore);

    // The layer collision matrix, changed at run time (the settings file gives its start).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);

    // Makes queries see transforms and colliders changed since the last step right now (they are
    // otherwise picked up once per frame).
    static void SyncTransforms();
};

}  // namespace engine
