/*
 * Keeps the list of registered canvases, lays out their element trees and flattens their graphics
 * into one back-to-front draw list. OnCameraUpdate runs UpdateLayout, which places each active
 * root canvas and then walks its objects. DrawOrder walks the same trees, collecting each graphic
 * with its matrix, sort order and clip area, then sorts the entries across canvases. Both start
 * from RootCanvases, and the returned lists are member buffers that the next call refills.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

UiSystem& UiSystem::Get() {
    return Engine::Get().GetSystem<UiSystem>();
}

// Asks whether the engine exists before touching it, so a caller running during shutdown gets
// null.
UiSystem* UiSystem::Find() {
    return Engine::Exists() ? Engine::Get().FindSystem<UiSystem>() : nullptr;
}

void UiSystem::OnCameraUpdate(float /*deltaTime*/) {
    UpdateLayout();
}

// Removing first keeps one entry per canvas and moves a canvas registered again to the end: A, B,
// then A again leaves B, A. That order breaks ties in DrawOrder.
void UiSystem::Register(Canvas& canvas) {
    Unregister(canvas);
    canvases.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

const std::vector<Canvas*>& UiSystem::RootCanvases() const {
    roots.clear();
    for (const auto& ref : canvases) {
        Canvas* canvas = ref.Get();
        // Nested canvases are left out because the walk from their root reaches them; listing them
        // too would emit their graphics twice.
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
    }
    return roots;
}

namespace {
// Parents first; `parent` is the element of the object's parent (none when that has no rect).
void LayOutTree(SceneObject& object, const RectTransform* parent) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.ActiveInHierarchy()) return;
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect) rect->LayOutFrom(parent);
    Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) LayOutTree(t.Child(i)->GetSceneObject(), rect);
}
}  // namespace

void UiSystem::UpdateLayout() {
    for (Canvas* canvas : RootCanvases()) {
        canvas->Layout();
        LayOutTree(canvas->GetSceneObject(), nullptr);
    }
}

namespace {
// Where a root canvas draws among the others: world-space ones with the scene, then camera
// canvases, then overlays over everything.
int ModeRank(CanvasRenderMode mode) {
    switch (mode) {
        case CanvasRenderMode::WorldSpace:
            return 0;
        case CanvasRenderMode::ScreenSpaceCamera:
            return 1;
        case CanvasRenderMode::ScreenSpaceOverlay:
            return 2;
    }
    // A value outside the enumeration ranks with the overlays.
    return 2;
}

// The screen pixels an element covers (bounding box of its corners).
Rect ScreenRect(RectTransform& rect, Canvas& root) {
    // The bounds start inverted, so the first corner replaces both of them.
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (Vec3 corner : rect.WorldCorners()) {
        Vec2 p = root.WorldToScreenPoint(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect::MinMax(min, max);
}

Rect Intersect(const Rect& a, const Rect& b) {
    Vec2 min{std::max(a.x, b.x), std::max(a.y, b.y)};
    Vec2 max{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
    // Raising max to min turns areas that do not meet into an empty one: x 0..10 against 20..30
    // gives min 20 and max 10, so the width becomes 0 rather than -10.
    return Rect::MinMax(min, {std::max(min.x, max.x), std::max(min.y, max.y)});
}

// What stays the same for the whole walk of one root; values that differ by branch are passed by
// value instead.
struct Walk {
    Canvas& root;
    Camera* camera;
    std::vector<CanvasDrawEntry>& out;
};

// `parentWorld` is the parent's local-to-world matrix, carried down so that each object's costs
// one product rather than a walk to the root.
void CollectGraphics(SceneObject& object, Walk& walk, const Mat4& parentWorld, int sortOrder, bool clipped,
                     Rect clip) {
    if (!object.ActiveInHierarchy()) return;
    const Transform& t = object.GetTransform();
    Mat4 world = parentWorld * Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    if (auto* nested = object.GetComponent<Canvas>();
        nested && nested != &walk.root && nested->Enabled() && nested->overrideSorting) {
        // Changes this call's copy, so the new order holds for this object and its descendants but
        // not for its siblings.
        sortOrder = nested->sortOrder;
    }
    // Handled before the object's own graphics are pushed, so the mask clips those as well as its
    // children's.
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        if (auto* rect = object.GetComponent<RectTransform>()) {
            Rect area = ScreenRect(*rect, walk.root);
            clip = clipped ? Intersect(clip, area) : area;
            clipped = true;
        }
    }
    object.ForEachComponent<Graphic>([&](Graphic& graphic) {
        if (!graphic.Enabled()) return;
        walk.out.push_back({&graphic, &walk.root, sortOrder, walk.camera, world, clipped, clip});
    });
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        CollectGraphics(t.Child(i)->GetSceneObject(), walk, world, sortOrder, clipped, clip);
    }
}
}  // namespace

const std::vector<CanvasDrawEntry>& UiSystem::DrawOrder() const {
    sorted.clear();
    const std::vector<Canvas*>& rootList = RootCanvases();
    for (size_t c = 0; c < rootList.size(); ++c) {
        Canvas& root = *rootList[c];
        bool hasCamera = root.EventCamera() != nullptr;
        // A camera canvas without a camera is drawn as an overlay, matching the null camera in its
        // entries.
        int rank = ModeRank(root.renderMode == CanvasRenderMode::ScreenSpaceCamera && !hasCamera
                                ? CanvasRenderMode::ScreenSpaceOverlay
                                : root.renderMode);
        float depth = hasCamera ? root.EventCamera()->depth : 0.0f;
        entries.clear();
        Walk walk{root, root.EventCamera(), entries};
        const Transform* above = root.GetTransform().Parent();
        CollectGraphics(root.GetSceneObject(), walk, above ? above->LocalToWorldMatrix() : Mat4::Identity(),
                        root.sortOrder, false, {});
        for (size_t i = 0; i < entries.size(); ++i) sorted.push_back({entries[i], rank, depth, c, i});
    }
    // Canvas and tree index make the order total, so an unstable sort (which needs no buffer)
    // gives what a stable one would.
    std::sort(sorted.begin(), sorted.end(), [](const SortedEntry& a, const SortedEntry& b) {
        // Sort order is compared before the canvas index, so canvases of equal rank and depth can
        // interleave: a nested canvas with order 10 in the first overlay draws over a second
        // overlay with order 5.
        return std::tie(a.rank, a.cameraDepth, a.entry.sortOrder, a.canvasIndex, a.treeIndex) <
               std::tie(b.rank, b.cameraDepth, b.entry.sortOrder, b.canvasIndex, b.treeIndex);
    });
    order.clear();
    for (const auto& s : sorted) order.push_back(s.entry);
    return order;
}

}  // namespace engine
