// A camera position of the rig: what the real camera would show if this one were live. The
// camera brain shows the live virtual camera with the highest priority.
#pragma once

#include <cstdint>

#include "engine/anim/camera_pose.h"
#include "engine/core/component.h"

namespace engine {

// Live while enabled on an active object. Each frame, in the camera phase, it moves its own
// transform: to the follow target plus `followOffset` (world space), and turned to look at the
// look-at target plus `lookAtOffset`. Without a target it stays as placed.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<SceneObject> follow;
    Vec3 followOffset;
    float followDamping = 0;  // seconds: time constant of the lag behind the target; 0 is rigid
    Ref<SceneObject> lookAt;
    Vec3 lookAtOffset;
    float fieldOfView = 60.0f;

    CameraPose Pose() const;
    bool IsLive() const { return IsActiveAndEnabled(); }
    // Larger for the camera enabled more recently; breaks ties of priority.
    uint64_t ActivationOrder() const { return activation; }
    // The animation system calls it once a frame.
    void FollowTargets(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t activation = 0;
    bool snap = true;  // the first step after enabling lands on the target, without lag
};

}  // namespace engine
