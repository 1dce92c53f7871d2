/*
 * Gathers the cameras' frame description, then rebuilds the canvas, which stays empty when no UI
 * system exists.
 */
#include "engine/backend/gl/frame_builder.h"

#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

void FrameBuilder::Build(int width, int height) {
    RenderSystem::Get().BuildFrame(frame);
    canvas.Clear();
    UiSystem* ui = UiSystem::Find();
    if (ui) canvasBuilder.Build(ui->DrawOrder(), width, height, canvas);
}

}  // namespace engine
