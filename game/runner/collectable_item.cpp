/*
 * The effect leaves the pickup's hierarchy for the scene root, so deleting the pickup spares it.
 */
#include "game/runner/collectable_item.h"

namespace Drizzle {

void CollectableItem::OnCollect() {
    engine::SceneObject* effect = objEffect.Get();
    if (!effect) return;
    effect->SetActive(true);
    effect->GetTransform().SetParent(nullptr, true);
    engine::SceneObject::Destroy(effect, 2.0f);
}

}  // namespace Drizzle
