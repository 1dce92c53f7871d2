/*
 * Moves the pet toward its follow point by a share of the remaining gap, so it slows as it nears:
 * a 0.02 s step covers 0.02 * 5.5 = 0.11 of it.
 */
#include "game/runner/pet_item.h"

#include "engine/core/time.h"

namespace Drizzle {

void PetItem::FixedUpdate() {
    engine::SceneObject* follow = transformFollow.Get();
    if (!follow) return;
    engine::Vec3 goal = follow->GetTransform().Position();
    engine::Transform& self = GetTransform();
    self.SetPosition(engine::Vec3::Lerp(self.Position(), goal, engine::Time::FixedDeltaTime() * MOVE_SPEED));
    // Within 0.0001 units there is no useful direction to face, so the heading stays.
    if ((goal - self.Position()).LengthSquared() > 1e-8f) self.LookAt(goal);
}

void PetItem::OnRun() {
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger("run");
}

}  // namespace Drizzle
