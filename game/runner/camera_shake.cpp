/*
 * Shake sets the remaining time, and each Step moves the camera a little toward a random point
 * around its rest position until that time runs out.
 */
#include "game/runner/camera_shake.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace Drizzle {

void CameraShake::Awake() {
    if (camTransform) return;
    if (engine::Camera* main = engine::Camera::Main()) camTransform = &main->GetSceneObject();
}

void CameraShake::Update() {
    Step(engine::Time::DeltaTime());
}

void CameraShake::Step(float dt) {
    // Without a camera the shake still runs its time out.
    engine::SceneObject* target = camTransform.Get();
    if (shakeDuration > 0) {
        if (target) {
            engine::Transform& transform = target->GetTransform();
            // The remaining time scales the offset, so the shake fades: with amount 0.7 and 0.5
            // left, it reaches at most 0.35 from rest.
            engine::Vec3 goal =
                originalPos + engine::Random::InsideUnitSphere() * shakeAmount * shakeDuration;
            transform.SetLocalPosition(engine::Vec3::Lerp(transform.LocalPosition(), goal, 0.3f));
        }
        shakeDuration -= dt * decreaseFactor;
        return;
    }
    shakeDuration = 0;
    // Runs on each idle frame, so other code cannot move this local position lastingly.
    if (target) target->GetTransform().SetLocalPosition(originalPos);
}

}  // namespace Drizzle
