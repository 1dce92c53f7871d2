// Registration of the animation module's types, assets and animatable properties.
#pragma once

namespace engine {

// Components Animator, VirtualCamera, CameraBrain; data assets AnimatorController and
// AnimationClip; the transform, active-flag and camera properties clips and tweens can write.
// Idempotent.
void RegisterAnimTypes();

}  // namespace engine
