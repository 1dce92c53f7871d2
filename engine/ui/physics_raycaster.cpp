/*
 * Turns a list of layer names into a mask with one bit per layer.
 */
#include "engine/ui/physics_raycaster.h"

#include "engine/core/layers.h"

namespace engine {

uint32_t PhysicsRaycaster::EventMask() const {
    if (eventLayers.empty()) return 0xFFFFFFFFu;
    uint32_t mask = 0;
    for (const std::string& name : eventLayers) {
        int layer = Layers::NameToLayer(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    // A list holding only unknown names gives 0, no layer at all, unlike an empty list.
    return mask;
}

}  // namespace engine
