/*
 * Prepares the lance's material when the level begins, and hides the lance when the matching
 * character collider enters its trigger.
 */
#include "game/runner/lance_item.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/physics/collider.h"

namespace Drizzle {

void LanceItem::BeginLevel() {
    LevelItem::BeginLevel();
    OnAutoTexture();
    characterLayer = engine::Layers::NameToLayer("DetectDisable");
}

void LanceItem::OnAutoTexture() {
    if (!render) {
        render = GetComponent<engine::Renderer>();
        if (render) mat = render->GetMaterial();
    }
    if (!render || !mat) return;
    mat->SetColor("_Color", engine::Color::White());
    float length = GetTransform().LocalScale().z;
    // The repeat count follows the z scale at 6 per 20 units, so a length of 10 gives 3 repeats.
    mat->SetTextureScale("_MainTex", {1, length * 6 / 20});
}

void LanceItem::OnTriggerEnter(engine::Collider& other) {
    // Layer and name must both match, so other colliders on the same layer leave the lance
    // visible.
    if (other.Layer() != characterLayer || other.Name() != "ColliderTop") return;
    engine::Log::Info(other.Name());
    if (!render) render = GetComponent<engine::Renderer>();
    if (!render) return;
    // Only the renderer is switched off; the scene object itself stays active.
    render->SetEnabled(false);
    if (engine::Trace::Enabled()) engine::Trace::Emit("lance_hidden", {{"object", GetSceneObject().Path()}});
}

}  // namespace Drizzle
