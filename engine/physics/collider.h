// A solid or trigger volume on a scene object; box, sphere and capsule derive from it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Rigidbody;
namespace physics_internal {
struct ColliderRecord;
class BulletWorld;
}  // namespace physics_internal

// A collider's volume once its object's scale is applied, in world units along the object's axes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 halfExtents;  // box
    float radius = 0;  // sphere and capsule
    float height = 0;  // capsule, end to end including both caps
    int axis = 1;      // capsule: 0 x, 1 y, 2 z
    bool operator==(const ColliderShape&) const = default;
};

// A collider follows its object's transform and scale. It belongs to the nearest Rigidbody on its
// own object or above it and moves with that body; without one it is a static collider. It is in
// the physics world while it is enabled on an active object. Changes to its fields, its object's
// layer and its transform take effect at the next physics step (ray casts see them from the next
// frame on, or at once after Physics::SyncTransforms()).
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger reports enter and exit instead of pushing back.
    bool isTrigger = false;
    // Centre of the volume in the object's space.
    Vec3 center;

    // The body this collider moves with, or null for a static collider. Once the collider has left
    // the world (disabled, destroyed) it is the body it last had, while that body lives.
    Rigidbody* AttachedRigidbody() const;
    // The physics layer: its own object's layer.
    int Layer() const { return GetSceneObject().Layer(); }
    const std::string& Tag() const { return GetSceneObject().Tag(); }
    bool CompareTag(std::string_view tag) const { return GetSceneObject().CompareTag(tag); }

    // The volume at this object scale (absolute values).
    virtual ColliderShape ScaledShape(Vec3 scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class physics_internal::BulletWorld;

    physics_internal::ColliderRecord* record = nullptr;
    // The world's record while the collider is out of it, kept for its return (see Rigidbody).
    std::unique_ptr<physics_internal::ColliderRecord> parked;
    Ref<Rigidbody> lastBody;
};

}  // namespace engine
