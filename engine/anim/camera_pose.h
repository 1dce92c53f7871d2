// Where a camera looks from: position, rotation and vertical field of view.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct CameraPose {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60.0f;  // degrees, vertical

    // t = 1 gives `to` exactly.
    static CameraPose Blend(const CameraPose& from, const CameraPose& to, float t) {
        if (t >= 1.0f) return to;
        return {Vec3::Lerp(from.position, to.position, t), Quat::Slerp(from.rotation, to.rotation, t),
                Lerp(from.fieldOfView, to.fieldOfView, t)};
    }
};

}  // namespace engine
