// The geometry of partly filled images.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_mesh.h"

namespace engine::ui_internal {

struct FillSpec {
    FillMethod method = FillMethod::Radial360;
    float amount = 1;
    int origin = 0;
    bool clockwise = true;
};

// `rect` drawn with texture rectangle `uv` (u0, v0, u1, v1), cut down to the filled part.
void AddFilledRect(const Rect& rect, Vec4 uv, Color color, const FillSpec& fill, UiMesh& mesh);

}  // namespace engine::ui_internal
