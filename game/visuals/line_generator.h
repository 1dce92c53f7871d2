// A ring marker of a TreeGenerator: the ring's points, in order.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

class LineGenerator : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> childPoints;
};
