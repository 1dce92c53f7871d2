/*
 * Moves a virtual camera after its follow target, turns it to its look-at target and keeps it
 * registered with the animation system while enabled.
 */
#include "engine/anim/virtual_camera.h"

#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"

namespace engine {

CameraPose VirtualCamera::Pose() const {
    const Transform& t = GetTransform();
    return {t.Position(), t.Rotation(), fieldOfView};
}

void VirtualCamera::FollowTargets(float deltaTime) {
    Transform& t = GetTransform();
    if (SceneObject* target = follow.Get()) {
        Vec3 desired = target->GetTransform().Position() + followOffset;
        if (snap || followDamping <= 0) {
            t.SetPosition(desired);
        } else {
            // The share of the gap closed this frame. The exponential makes the lag independent of
            // frame rate: with a damping of 0.5 and a target at rest, 0.5 s closes about 63% of
            // the gap, in one step or fifty.
            float k = 1.0f - std::exp(-std::max(deltaTime, 0.0f) / followDamping);
            t.SetPosition(Vec3::Lerp(t.Position(), desired, k));
        }
    }
    snap = false;
    SceneObject* target = lookAt.Get();
    if (!target) return;
    Vec3 direction = target->GetTransform().Position() + lookAtOffset - t.Position();
    // Almost on top of the target there is no direction to face, so the rotation stays.
    if (direction.LengthSquared() > 1e-10f) t.SetRotation(Quat::LookRotation(direction));
}

void VirtualCamera::OnEnable() {
    auto& system = Engine::Get().GetSystem<AnimationSystem>();
    activation = system.NextActivation();
    snap = true;
    system.Register(*this);
}

void VirtualCamera::OnDisable() {
    if (!Engine::Exists()) return;
    if (auto* system = Engine::Get().FindSystem<AnimationSystem>()) system->Unregister(*this);
}

}  // namespace engine
