// What the broadphase filter and ray queries need to know of a Bullet object: its body, layers and
// trigger flag, whether it stands for one collider or a body's compound.
#pragma once

#include <cstdint>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/internal/records.h"

namespace engine::physics_internal {

struct ObjectView {
    const BodyRecord* body = nullptr;
    uint32_t layerBits = 0;
    uint32_t touchMask = 0;
    bool trigger = false;
};

ObjectView ViewOf(const btCollisionObject& object);

}  // namespace engine::physics_internal
