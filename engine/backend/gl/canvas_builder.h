// The canvases of the running UI as canvas triangles: images and other graphics with their
// textures, labels through a glyph atlas this builder owns, rect masks as clip rectangles.
#pragma once

#include <utility>
#include <vector>

#include "engine/backend/gl/canvas_covers.h"
#include "engine/backend/gl/canvas_draw_list.h"
#include "engine/backend/gl/sprite_interiors.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_system.h"

namespace engine {

class Camera;

class CanvasBuilder {
public:
    // Appends `entries` (UiSystem::DrawOrder) for a target of width x height pixels.
    void Build(const std::vector<CanvasDrawEntry>& entries, int width, int height, CanvasDrawList& out);
    const GlyphAtlas& Atlas() const { return atlas; }

private:
    static constexpr int MAX_ATLAS_PAGES = 8;

    int SpaceOf(const Camera* camera, int width, int height, CanvasDrawList& out);
    // The opaque plain insides of the overlay sprites among `entries`; those drawn after everything
    // depth-tested go to `out` as covered pixels too.
    void FindCovers(const std::vector<CanvasDrawEntry>& entries, CanvasDrawList& out);
    // `vertices` = the mesh's in the target's space.
    void Place(const UiMesh& source, const Mat4& localToWorld);
    void AddGraphic(const CanvasDrawEntry& entry, int space, ClipRect clip, CanvasDrawList& out);
    void AddLabel(Label& label, const CanvasDrawEntry& entry, int space, ClipRect clip, CanvasDrawList& out);
    // `overlay`: the mesh's world units are the target's pixels.
    void AddMesh(const UiMesh& mesh, const Mat4& localToWorld, CanvasTexture texture, int space,
                 ClipRect clip, bool overlay, CanvasDrawList& out);

    GlyphAtlas atlas{1024, 1};
    SpriteInteriors interiors;
    CanvasCovers covers;
    size_t entryIndex = 0;  // of the graphic being added
    // The cameras of the current Build and their spaces; a handful, searched in order, and kept
    // with their room from frame to frame.
    std::vector<std::pair<const Camera*, int>> spaces;
    UiMesh mesh;
    std::vector<LabelMesh> labelMeshes;
    std::vector<CanvasVertex> vertices;
};

}  // namespace engine
