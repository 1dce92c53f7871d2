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
    engine::SceneObject* target = camTransform.Get();
    if (!target) return;
    engine::Transform& transform = target->GetTransform();
    if (shakeDuration > 0) {
        engine::Vec3 goal = originalPos + engine::Random::InsideUnitSphere() * shakeAmount * shakeDuration;
        transform.SetLocalPosition(engine::Vec3::Lerp(transform.LocalPosition(), goal, 0.3f));
        shakeDuration -= dt * decreaseFactor;
        return;
    }
    shakeDuration = 0;
    transform.SetLocalPosition(originalPos);
}

}  // namespace Drizzle
