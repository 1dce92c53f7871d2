/*
 * Turns the draws of a render list into batches plus one flat array of instance data that the
 * batches index into. Build runs Collect and then Emit for the opaque draws and again for the
 * transparent ones, so opaque batches come first. Both passes share the pending list, so each Emit
 * must follow its own Collect.
 */
#include "engine/backend/gl/draw_batcher.h"

#include <algorithm>
#include <cstring>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_list.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

constexpr uint64_t KEY_LIFETIME_FRAMES = 600;

const std::vector<DrawItem>& Items(const RenderList& list, bool transparent) {
    return transparent ? list.transparent : list.opaque;
}

// The tint travels with the instance, so draws that differ only in main colour can still share a
// call.
InstanceData MakeInstance(const DrawItem& item) {
    InstanceData data;
    std::memcpy(data.model, item.world.m, sizeof data.model);
    data.tint = item.material->GetColor(Material::COLOR);
    return data;
}

}  // namespace

// Everything that must be equal for two draws to share a call; the item index is left out on
// purpose.
bool DrawBatcher::SameBatch(const Pending& a, const Pending& b) {
    return a.queue == b.queue && a.key == b.key && a.meshId == b.meshId && a.subMesh == b.subMesh &&
           a.textureId == b.textureId;
}

void DrawBatcher::Collect(const RenderList& list, bool transparent) {
    pending.clear();
    const auto& items = Items(list, transparent);
    for (uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        Pending p;
        p.queue = static_cast<uint32_t>(d.queue);
        p.key = keys.KeyOf(*d.material, frame);
        // Geometry built for this list is never shared, so it never merges.
        p.meshId = d.mesh->Id();
        p.subMesh = d.subMesh;
        // Zero stands for no override, so such draws group together.
        p.textureId = d.mainTexture ? d.mainTexture->Id() : 0;
        p.item = i;
        pending.push_back(p);
    }
    if (transparent) return;
    // In list order within a group, so the instances of a call keep the list's order.
    pendingOrder.Sort(pending, [](const Pending& p) {
        return PendingOrder::Key{uint64_t{p.queue} << 32 | p.key, p.meshId, PendingOrder::Word(p.subMesh),
                                 p.textureId};
    });
}

void DrawBatcher::Emit(const RenderList& list, bool transparent) {
    const auto& items = Items(list, transparent);
    for (size_t i = 0; i < pending.size(); ++i) {
        const DrawItem& d = items[pending[i].item];
        // Only the previous entry is compared. Transparent draws A A B A make three batches, while
        // the same draws sorted as opaque make two.
        bool extends = i > 0 && SameBatch(pending[i - 1], pending[i]);
        if (!extends) {
            DrawBatch batch;
            batch.mesh = d.mesh;
            batch.subMesh = d.subMesh;
            batch.material = d.material;
            batch.mainTexture = d.mainTexture;
            // Taken before this draw's instance is appended, so it is the index of the batch's
            // first one.
            batch.firstInstance = static_cast<uint32_t>(instances.size());
            batch.transparent = transparent;
            batches.push_back(batch);
        }
        instances.push_back(MakeInstance(d));
        ++batches.back().instanceCount;
        stats.triangles += d.mesh->TriangleCount(d.subMesh);
    }
}

void DrawBatcher::Build(const RenderList& list) {
    ++frame;
    // The counter advances once per Build, so several views in a frame age the keys faster than
    // frames pass.
    if (frame % KEY_LIFETIME_FRAMES == 0) keys.Prune(frame - KEY_LIFETIME_FRAMES);
    batches.clear();
    instances.clear();
    stats = {};
    // As much room as the list has, which it made for the scene's renderers when it loaded.
    const size_t most = std::max(list.opaque.capacity(), list.transparent.capacity());
    pending.reserve(most);
    pendingOrder.Reserve(most);
    batches.reserve(list.opaque.capacity() + list.transparent.capacity());
    instances.reserve(list.opaque.capacity() + list.transparent.capacity());
    Collect(list, false);
    Emit(list, false);
    Collect(list, true);
    Emit(list, true);
    stats.drawCalls = batches.size();
    stats.instances = instances.size();
}

}  // namespace engine
