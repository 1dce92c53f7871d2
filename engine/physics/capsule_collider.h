// A capsule collider: a cylinder with half-sphere caps along one of the object's axes.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float radius = 0.5f;
    // End to end, caps included; never less than the diameter.
    float height = 2.0f;
    Direction direction = Direction::Y;

    // The radius scales with the larger of the two other axes, the height with the capsule's axis.
    ColliderShape ScaledShape(Vec3 scale) const override;
};

}  // namespace engine
