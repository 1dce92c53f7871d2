/*
 * Fires the show trigger the first time a collider whose rigidbody is tagged Player enters;
 * isActive blocks later contacts.
 */
#include "game/runner/mushroom_item.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace Drizzle {

void MushroomItem::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = other.AttachedRigidbody();
    if (!body || !body->GetSceneObject().CompareTag("Player") || isActive) return;
    isActive = true;
    if (animMushroom) animMushroom->SetTrigger("show");
}

}  // namespace Drizzle
