#include "engine/backend/gl/canvas_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/gl/sprite_quad.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_list.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

namespace {

ClipRect ClipOf(const CanvasDrawEntry& entry) {
    if (!entry.clipped) return {};
    // Whole pixels that the mask covers at least partly; an empty mask still clips everything.
    int x0 = static_cast<int>(std::floor(entry.clip.x));
    int y0 = static_cast<int>(std::floor(entry.clip.y));
    int x1 = static_cast<int>(std::ceil(entry.clip.x + entry.clip.width));
    int y1 = static_cast<int>(std::ceil(entry.clip.y + entry.clip.height));
    if (x1 <= x0 || y1 <= y0) return {0, 0, 1, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Label glyphs rasterise at the pixel size they show at, in a few steps, so a moving camera
// does not fill the atlas with every size in between.
float QuantizedScale(float scale) {
    const float steps[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f};
    float best = steps[0];
    for (float s : steps)
        if (std::fabs(std::log2(s / scale)) < std::fabs(std::log2(best / scale))) best = s;
    return best;
}

// Screen pixels per canvas unit of a label.
float PixelScale(const CanvasDrawEntry& entry) {
    if (!entry.camera) return entry.rootCanvas ? entry.rootCanvas->ScaleFactor() : 1.0f;
    const Camera& camera = *entry.camera;
    Vec3 position = entry.localToWorld.MultiplyPoint({0, 0, 0});
    float unitsPerCanvasUnit = entry.localToWorld.MultiplyVector({0, 1, 0}).Length();
    float viewHeight = camera.orthographic
                           ? 2.0f * camera.orthographicSize
                           : 2.0f *
                                 std::max(Vec3::Distance(position, camera.GetTransform().Position()), 0.01f) *
                                 std::tan(camera.fieldOfView * 0.5f * DEG_TO_RAD);
    float pixelsPerUnit = camera.PixelRect().w / std::max(viewHeight, 1e-6f);
    return QuantizedScale(unitsPerCanvasUnit * pixelsPerUnit);
}

CanvasTexture TextureOf(const Graphic& graphic) {
    auto* image = dynamic_cast<const Image*>(&graphic);
    if (!image) return CanvasTexture::White();
    std::shared_ptr<Sprite> sprite = image->ActiveSprite();
    return sprite && sprite->texture ? CanvasTexture::Of(sprite->texture.get()) : CanvasTexture::White();
}

// Below this many pixels a cover saves less than finding it costs.
constexpr float MIN_COVER_PIXELS = 4096.0f;
// Colours at least this opaque pack to a full 255.
constexpr float OPAQUE_ALPHA = 1.0f - 0.5f / 255.0f;

float QuadPixels(const CanvasVertex (&c)[4]) {
    const float ax = c[2].position[0] - c[0].position[0], ay = c[2].position[1] - c[0].position[1];
    const float bx = c[3].position[0] - c[1].position[0], by = c[3].position[1] - c[1].position[1];
    return 0.5f * std::fabs(ax * by - ay * bx);
}

bool IsPlainColor(const CanvasVertex (&c)[4]) {
    for (const CanvasVertex& v : c) {
        if (!std::equal(std::begin(v.color), std::end(v.color), std::begin(c[0].color))) return false;
    }
    return true;
}

}  // namespace

int CanvasBuilder::SpaceOf(const Camera* camera, int width, int height, CanvasDrawList& out) {
    for (const auto& [known, space] : spaces) {
        if (known == camera) return space;
    }
    // The depth the views left is the one to test against, so the same projection as theirs.
    int space =
        camera ? out.AddSpace(RenderSystem::Get().ViewOf(*camera).viewProjection, true, camera->PixelRect())
               : out.AddSpace(CanvasDrawList::PixelSpace(width, height));
    spaces.emplace_back(camera, space);
    return space;
}

void CanvasBuilder::Place(const UiMesh& source, const Mat4& localToWorld) {
    vertices.resize(source.vertices.size());
    for (size_t i = 0; i < source.vertices.size(); ++i) {
        const UiVertex& v = source.vertices[i];
        Vec3 p = localToWorld.MultiplyPoint({v.position.x, v.position.y, 0});
        vertices[i] = {{p.x, p.y, p.z}, {v.uv.x, v.uv.y}, {}};
        CanvasDrawList::PackColor(v.color, vertices[i].color);
    }
}

void CanvasBuilder::AddMesh(const UiMesh& source, const Mat4& localToWorld, CanvasTexture texture, int space,
                            ClipRect clip, bool overlay, CanvasDrawList& out) {
    Place(source, localToWorld);
    // An overlay quad is in pixels, where a sprite's interior and the covers can be told apart.
    if (overlay && vertices.size() == 4 && source.indices.size() == 6) {
        const CanvasVertex corners[4] = {vertices[0], vertices[1], vertices[2], vertices[3]};
        if (texture.texture) {
            AddSpriteQuad(corners, *texture.texture, interiors, space, clip, out);
            return;
        }
        if (texture == CanvasTexture::White() && IsPlainColor(corners) &&
            covers.AddAroundCover(entryIndex, corners, texture, space, clip, out))
            return;
    }
    out.AddTriangles(vertices, source.indices, texture, space, clip);
}

void CanvasBuilder::FindCovers(const std::vector<CanvasDrawEntry>& entries, CanvasDrawList& out) {
    covers.Clear();
    size_t afterDepthTested = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].camera) afterDepthTested = i + 1;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const CanvasDrawEntry& entry = entries[i];
        if (entry.camera || entry.clipped || !entry.graphic || entry.graphic->DrawColor().a < OPAQUE_ALPHA)
            continue;
        auto* image = dynamic_cast<Image*>(entry.graphic);
        std::shared_ptr<Sprite> sprite = image ? image->ActiveSprite() : nullptr;
        if (!sprite || !sprite->texture) continue;
        mesh.Clear();
        image->BuildMesh(mesh);
        if (mesh.vertices.size() != 4 || mesh.indices.size() != 6) continue;
        Place(mesh, entry.localToWorld);
        const CanvasVertex corners[4] = {vertices[0], vertices[1], vertices[2], vertices[3]};
        CanvasVertex middle[4];
        if (QuadPixels(corners) < MIN_COVER_PIXELS ||
            !OpaqueSpriteMiddle(corners, *sprite->texture, interiors, middle))
            continue;
        covers.Add(i, middle);
        if (i >= afterDepthTested) out.AddCovered(middle);
    }
}

void CanvasBuilder::AddLabel(Label& label, const CanvasDrawEntry& entry, int space, ClipRect clip,
                             CanvasDrawList& out) {
    // Labels are rebuilt every frame they are drawn; the parts' room stays for the next label.
    const size_t parts = label.BuildMeshParts(atlas, PixelScale(entry), labelMeshes);
    for (size_t i = 0; i < parts; ++i) {
        const LabelMesh& part = labelMeshes[i];
        CanvasTexture texture = part.atlasPage >= 0 ? CanvasTexture::Glyphs(&atlas, part.atlasPage)
                                                    : CanvasTexture::Of(part.texture.get());
        AddMesh(part.mesh, entry.localToWorld, texture, space, clip, false, out);
    }
}

void CanvasBuilder::AddGraphic(const CanvasDrawEntry& entry, int space, ClipRect clip, CanvasDrawList& out) {
    Graphic& graphic = *entry.graphic;
    if (auto* label = dynamic_cast<Label*>(&graphic)) {
        AddLabel(*label, entry, space, clip, out);
        return;
    }
    mesh.Clear();
    graphic.BuildMesh(mesh);
    AddMesh(mesh, entry.localToWorld, TextureOf(graphic), space, clip, entry.camera == nullptr, out);
}

void CanvasBuilder::Build(const std::vector<CanvasDrawEntry>& entries, int width, int height,
                          CanvasDrawList& out) {
    spaces.clear();
    // Labels rebuild their quads every frame, so starting the atlas afresh only costs the
    // rasterising of what is on screen; it keeps texts and sizes that come and go from piling up.
    if (atlas.PageCount() > MAX_ATLAS_PAGES) atlas.Clear();
    FindCovers(entries, out);
    for (entryIndex = 0; entryIndex < entries.size(); ++entryIndex) {
        const CanvasDrawEntry& entry = entries[entryIndex];
        if (!entry.graphic || entry.graphic->DrawColor().a <= 0.0f) continue;
        int space = SpaceOf(entry.camera, width, height, out);
        AddGraphic(entry, space, ClipOf(entry), out);
    }
}

}  // namespace engine
