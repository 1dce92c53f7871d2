// A box collider.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    // Edge lengths in the object's space.
    Vec3 size{1, 1, 1};

    ColliderShape ScaledShape(Vec3 scale) const override;
};

}  // namespace engine
