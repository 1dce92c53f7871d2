// Where a ray meets the z = 0 plane of a Transform, shared by canvases and their elements.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ray.h"
#include "engine/core/transform.h"

namespace engine::ui_internal {

struct PlaneHit {
    float distance = 0;  // along the ray; negative behind its origin
    Vec3 world;
    Vec2 local;  // x, y in the Transform's own space
};

// False when the ray runs parallel to the plane.
inline bool HitLocalPlane(const Transform& transform, const Ray& ray, PlaneHit& hit) {
    Vec3 normal = transform.Forward();
    float facing = Vec3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;
    hit.distance = Vec3::Dot(transform.Position() - ray.origin, normal) / facing;
    hit.world = ray.GetPoint(hit.distance);
    Vec3 local = transform.InverseTransformPoint(hit.world);
    hit.local = {local.x, local.y};
    return true;
}

}  // namespace engine::ui_internal
