// Clips the graphics below it to its rectangle, for drawing and for pointer hits (scroll views).
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {
public:
    void Awake() override;
};

}  // namespace engine
