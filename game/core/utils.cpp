/*
 * Flattens 3D points onto the x-y plane, keeping their order and number.
 */
#include "game/core/utils.h"

namespace GeneralGame {

std::vector<engine::Vec2> Utils::ToVector2(const std::vector<engine::Vec3>& points) {
    std::vector<engine::Vec2> flat;
    flat.reserve(points.size());
    for (const engine::Vec3& p : points) flat.push_back({p.x, p.y});
    return flat;
}

}  // namespace GeneralGame
