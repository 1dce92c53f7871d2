#include "engine/ui/internal/physics_scene_raycast.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace engine::ui_internal {

EventSystem::SceneRaycaster PhysicsSceneRaycaster() {
    return [](const EventSystem::SceneQuery& query, RaycastResult& result) {
        RaycastHit hit;
        QueryTriggers triggers = query.hitTriggers ? QueryTriggers::Collide : QueryTriggers::Ignore;
        if (!Physics::Raycast(query.ray, hit, query.maxDistance, query.layerMask, triggers) || !hit.collider)
            return false;
        // The collider's own object takes the event; handlers are looked for from there up.
        result.object = &hit.collider->GetSceneObject();
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        result.distance = hit.distance;
        return true;
    };
}

}  // namespace engine::ui_internal
