/*
 * Remembers where bullets hit and, when the target finishes, turns each brick of the wall into a
 * loose body pushed by an explosion at that point.
 */
#include "game/runner/wall_of_cubes.h"

#include "engine/anim/tween.h"
#include "engine/physics/collider.h"

namespace Drizzle {

void WallOfCubes::OnTriggerEnter(engine::Collider& other) {
    WateringItem::OnTriggerEnter(other);
    // Taken after the base hit, so a finishing hit bursts around the hit before it.
    if (other.CompareTag("Bullet")) explosionPos = other.GetTransform().Position();
}

void WallOfCubes::TriggerFinish() {
    WateringItem::TriggerFinish();
    // The wall's shared body is dropped here; each brick gets its own in Burst.
    if (body) engine::Component::Destroy(body.Get());
    if (objTrigger) objTrigger->SetActive(false);
    for (auto& brick : listBrick)
        if (brick) Burst(*brick);
}

void WallOfCubes::Burst(engine::SceneObject& brick) {
    auto* cube = brick.AddComponent<engine::Rigidbody>();
    cube->AddExplosionForce(power, explosionPos, radius, 3);
    engine::Tween::Scale(brick.GetTransform(), 0.0f, 2.0f);
    // The brick is destroyed at 1.5 s, before its 2 s shrink has run out.
    engine::SceneObject::Destroy(&brick, 1.5f);
    brick.SetLayer(DEBRIS_LAYER);
}

}  // namespace Drizzle
