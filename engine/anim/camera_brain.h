// Sits on the real camera's object and shows the live virtual camera of highest priority,
// blending to a new one over its default blend time.
#pragma once

#include "engine/anim/camera_pose.h"
#include "engine/core/component.h"

namespace engine {

class VirtualCamera;

// Each frame in the camera phase (after LateUpdate) it picks the highest-priority live virtual
// camera (the one enabled last among equals). A change of camera starts an ease-in-out blend
// of `defaultBlendTime` seconds from what was shown (the old camera as it moves on, or the
// frozen mid-blend view when a blend is cut short) to the new camera; the first camera, or a
// blend time of 0, cuts. The result is written to this object's world position and rotation,
// and its field of view to FieldOfView() and to the animatable property "Camera.fieldOfView"
// of this object (the render Camera's field) when it has one. With no live camera the object
// stays put.
class CameraBrain : public Component {
public:
    float defaultBlendTime = 2.0f;
    bool ignoreTimeScale = false;  // blend on real time

    // The live camera (the one being blended to, during a blend); none when no camera is live.
    VirtualCamera* ActiveVirtualCamera() const;
    bool IsBlending() const;
    float DefaultBlendTime() const { return defaultBlendTime; }
    float FieldOfView() const { return output.fieldOfView; }
    const CameraPose& Output() const { return output; }
    // The animation system calls it once a frame with the camera that should be live.
    void UpdateBrain(VirtualCamera* best, float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    void SwitchTo(VirtualCamera* best);
    void Write();

    Ref<VirtualCamera> live;
    bool started = false;
    bool blending = false;
    Ref<VirtualCamera> blendFrom;  // absent: blend from `fromPose`
    CameraPose fromPose;
    float blendElapsed = 0;
    float blendDuration = 0;
    CameraPose output;
};

}  // namespace engine
