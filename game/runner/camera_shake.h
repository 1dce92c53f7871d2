// Shakes the camera's local position around its rest position for a short while.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace Drizzle {

// Sits on a child of the camera brain's object: the brain writes its own object every frame, so
// the shake offsets the camera below it.
class CameraShake : public engine::Component {
public:
    engine::Ref<engine::SceneObject> camTransform;  // none: the main camera's object
    float shakeDuration = 0;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;
    engine::Vec3 originalPos;  // rest position in the parent

    void Awake() override;
    void Update() override;
    void Shake(float duration) { shakeDuration = duration; }
    // One frame of the shake; Update runs it with the frame time.
    void Step(float dt);
};

}  // namespace Drizzle
