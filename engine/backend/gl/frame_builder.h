// The CPU half of a frame: every camera's render list and the canvas triangles, built from the
// running engine without touching GL (the benchmark times exactly this).
#pragma once

#include "engine/backend/gl/canvas_builder.h"
#include "engine/backend/gl/canvas_draw_list.h"
#include "engine/render/render_list.h"

namespace engine {

class FrameBuilder {
public:
    // For a target of width x height pixels; needs a current engine.
    void Build(int width, int height);

    const FrameDescription& Frame() const { return frame; }
    const CanvasDrawList& Canvas() const { return canvas; }

private:
    FrameDescription frame;
    CanvasDrawList canvas;
    CanvasBuilder canvasBuilder;
};

}  // namespace engine
