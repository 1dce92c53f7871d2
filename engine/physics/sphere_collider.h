// A sphere collider.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    // A sphere stays round: the largest axis of the scale applies.
    ColliderShape ScaledShape(Vec3 scale) const override;
};

}  // namespace engine
