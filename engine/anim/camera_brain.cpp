/*
 * Turns the chosen virtual camera into the pose the real camera shows. UpdateBrain compares the
 * choice with `live`, lets SwitchTo set up a cut or a blend, then computes `output` and has Write
 * apply it. `output` also carries over between frames, as the starting view when a blend is
 * interrupted.
 */
#include "engine/anim/camera_brain.h"

#include "engine/anim/animatable_property.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace engine {

namespace {
// Flat at both ends, so a blend starts and stops gently: 0.25 gives 0.15625.
float EaseInOut(float t) {
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
    if (started) return live.Get();
    // Asked before the first camera phase: the camera it is about to cut to.
    auto* system = Engine::Exists() ? Engine::Get().FindSystem<AnimationSystem>() : nullptr;
    return system ? system->HighestPriorityCamera() : nullptr;
}

bool CameraBrain::IsBlending() const {
    return blending && live;
}

void CameraBrain::OnEnable() {
    output = {GetTransform().Position(), GetTransform().Rotation(), output.fieldOfView};
    Engine::Get().GetSystem<AnimationSystem>().Register(*this);
}

void CameraBrain::OnDisable() {
    if (!Engine::Exists()) return;
    if (auto* system = Engine::Get().FindSystem<AnimationSystem>()) system->Unregister(*this);
}

void CameraBrain::UpdateBrain(VirtualCamera* best, float deltaTime) {
    const float step = ignoreTimeScale ? Time::UnscaledDeltaTime() : deltaTime;
    if (best != live.Get() || (best && !started)) {
        SwitchTo(best);
    } else if (blending) {
        // The frame that starts a blend adds no time, so its first view is the starting one.
        blendElapsed += step;
    }
    VirtualCamera* target = live.Get();
    if (!target) return;
    if (blending && blendElapsed >= blendDuration) blending = false;
    if (!blending) {
        output = target->Pose();
        Write();
        return;
    }
    // Follows the old camera while it exists; once it is gone, its last pose stands.
    if (VirtualCamera* from = blendFrom.Get()) fromPose = from->Pose();
    output = CameraPose::Blend(fromPose, target->Pose(), EaseInOut(blendElapsed / blendDuration));
    Write();
}

void CameraBrain::SwitchTo(VirtualCamera* best) {
    VirtualCamera* old = live.Get();
    live = best;
    if (Trace::Enabled()) {
        Trace::Emit("camera_live", {{"brain", GetSceneObject().Path()},
                                    {"camera", best ? nlohmann::json(best->GetSceneObject().Path())
                                                    : nlohmann::json(nullptr)}});
    }
    // `started` stays true, so the next camera blends from the last view instead of cutting.
    if (!best) {
        blending = false;
        return;
    }
    const bool cut = !started || defaultBlendTime <= 0;
    started = true;
    if (cut) {
        blending = false;
        return;
    }
    // Cut short mid-blend, the blend goes on from the view on screen, frozen.
    if (blending || !old) {
        blendFrom.Reset();
        fromPose = output;
    } else {
        blendFrom = old;
        fromPose = old->Pose();
    }
    blending = true;
    blendElapsed = 0;
    blendDuration = defaultBlendTime;
}

void CameraBrain::Write() {
    GetTransform().SetPositionAndRotation(output.position, output.rotation);
    const AnimatableProperty* fov = AnimatableProperties::Find("Camera.fieldOfView");
    if (!fov) return;
    if (Object* camera = fov->resolve(GetSceneObject()))
        fov->set(*camera, AnimValue::Of(output.fieldOfView), 0);
}

}  // namespace engine
