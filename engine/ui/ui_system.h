// The canvases of the running engine, their layout, and the order their graphics draw in.
#pragma once

#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

// One graphic in the order canvases draw: later entries draw over earlier ones and take pointer
// events first. A backend draws the graphic's mesh (BuildMesh, or Label::BuildMeshes) moved by
// `localToWorld`: world units are screen pixels when `camera` is none (overlays), otherwise the
// camera's view and projection apply.
struct CanvasDrawEntry {
    Graphic* graphic = nullptr;
    Canvas* rootCanvas = nullptr;
    int sortOrder = 0;  // of the canvas (root or overriding nested one) it sorts with
    Camera* camera = nullptr;
    Mat4 localToWorld;
    // Screen pixels (origin bottom-left) the rect masks above it leave visible.
    bool clipped = false;
    Rect clip;
};

class UiSystem : public EngineSystem {
public:
    static UiSystem& Get();
    // None when no canvas has been enabled yet (or while the engine shuts down).
    static UiSystem* Find();

    // Late in the camera phase, after the camera brain, so camera canvases follow their camera.
    int Order() const override { return 1000; }
    void OnCameraUpdate(float deltaTime) override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Enabled root canvases, in the order they were enabled; valid until the next call.
    const std::vector<Canvas*>& RootCanvases() const;

    // Places every root canvas for the current screen and lays out its elements, parents first.
    void UpdateLayout();
    // The active, enabled graphics of every root canvas, bottom first: world-space canvases,
    // screen-space camera canvases by camera depth, then overlays; within each by sort order,
    // then tree order. Call after UpdateLayout. Valid until the next call.
    const std::vector<CanvasDrawEntry>& DrawOrder() const;

private:
    struct SortedEntry {
        CanvasDrawEntry entry;
        int rank = 0;
        float cameraDepth = 0;
        size_t canvasIndex = 0;
        size_t treeIndex = 0;
    };

    std::vector<Ref<Canvas>> canvases;
    // Buffers reused frame to frame, so that laying out and drawing allocate nothing.
    mutable std::vector<Canvas*> roots;
    mutable std::vector<CanvasDrawEntry> entries;
    mutable std::vector<SortedEntry> sorted;
    mutable std::vector<CanvasDrawEntry> order;
};

}  // namespace engine
