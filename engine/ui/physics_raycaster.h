// Narrows which scene layers take pointer events through the camera it sits on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// On the main camera's object: the scene ray cast of pointer events sees only `eventLayers`
// (all layers when empty), so a level can route every touch to one surface in front of the
// camera whatever stands in the way. The event system's own mask still applies.
class PhysicsRaycaster : public Component {
public:
    std::vector<std::string> eventLayers;

    // Layer bits of `eventLayers`; every bit when the list is empty. Unknown names add nothing.
    uint32_t EventMask() const;
};

}  // namespace engine
