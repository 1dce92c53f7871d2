/*
 * A bullet is driven by its status: Shoot starts it, and time, a collision or OnDie ends it
 * through SetStatus, which returns it to the pool.
 */
#include "game/runner/butllet_item.h"

#include "engine/core/time.h"
#include "game/level/pool_object_manager.h"

namespace Drizzle {

void ButlletItem::Shoot(float power) {
    currentTime = 0;
    Power = power;
    SetStatus(Status::SHOOT);
}

void ButlletItem::SetStatus(Status ns) {
    // Repeating a status does nothing, so a bullet that hits and expires together is returned
    // once.
    if (ns == s) return;
    s = ns;
    if (ns == Status::SHOOT) {
        if (engine::Rigidbody* rigidbody = body.Get()) {
            // A kinematic body ignores forces, so this must come before the impulse.
            rigidbody->SetKinematic(false);
            rigidbody->AddForce({0, 0, Power}, engine::ForceMode::Impulse);
        }
        return;
    }
    if (ns != Status::DIE) return;
    if (engine::Rigidbody* rigidbody = body.Get()) rigidbody->SetKinematic(true);
    // Reported before the pool takes the bullet back, while its position is still that of the hit.
    if (callbackShootDone) callbackShootDone(GetTransform().Position());
    if (PoolObjectManager* pools = PoolObjectManager::Instance()) pools->OnDeactiveBullet(&GetSceneObject());
}

void ButlletItem::OnDie() {
    if (s == Status::SHOOT) SetStatus(Status::DIE);
}

void ButlletItem::Update() {
    Step(engine::Time::DeltaTime());
}

void ButlletItem::Step(float dt) {
    if (s != Status::SHOOT) return;
    currentTime += dt;
    if (currentTime > timeAvailable) SetStatus(Status::DIE);
}

void ButlletItem::OnCollisionEnter(const engine::Collision& /*collision*/) {
    if (s == Status::SHOOT) SetStatus(Status::DIE);
}

}  // namespace Drizzle
