/*
 * Updates the registered animators, tweens, virtual cameras and camera brains. OnAnimate advances
 * the animators and then the tweens; OnCameraUpdate moves the cameras first, then picks one and
 * hands it to the brains. The lists hold plain pointers they don't own, so a component must be
 * unregistered before it is destroyed. Components may come and go during a walk, which is why the
 * loops go by index: adding can reallocate the list, and removing leaves a null to be swept out
 * later.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/camera_brain.h"
#include "engine/anim/internal/tween_runner.h"
#include "engine/anim/virtual_camera.h"
#include "engine/core/time.h"

namespace engine {

template <class T>
void AnimationSystem::LiveList<T>::Add(T& item) {
    if (std::find(items.begin(), items.end(), &item) == items.end()) items.push_back(&item);
}

template <class T>
void AnimationSystem::LiveList<T>::Remove(T& item) {
    auto it = std::find(items.begin(), items.end(), &item);
    if (it == items.end()) return;
    // Erasing here would shift later items: if A in A, B, C removed itself at index 0, B would
    // move there and the walk would go on to C.
    if (walking > 0) {
        *it = nullptr;
        dirty = true;
    } else {
        items.erase(it);
    }
}

template <class T>
void AnimationSystem::LiveList<T>::Compact() {
    // Waits for the outermost walk to end, since `walking` is a count.
    if (walking > 0 || !dirty) return;
    std::erase(items, nullptr);
    dirty = false;
}

AnimationSystem::AnimationSystem() : tweens(std::make_unique<TweenRunner>()) {
}
AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Register(Animator& animator) {
    animators.Add(animator);
}
void AnimationSystem::Unregister(Animator& animator) {
    animators.Remove(animator);
}
void AnimationSystem::Register(VirtualCamera& camera) {
    cameras.Add(camera);
}
void AnimationSystem::Unregister(VirtualCamera& camera) {
    cameras.Remove(camera);
}
void AnimationSystem::Register(CameraBrain& brain) {
    brains.Add(brain);
}
void AnimationSystem::Unregister(CameraBrain& brain) {
    brains.Remove(brain);
}

size_t AnimationSystem::AnimatorCount() const {
    return static_cast<size_t>(std::count_if(animators.items.begin(), animators.items.end(),
                                             [](const Animator* a) { return a != nullptr; }));
}

void AnimationSystem::OnAnimate(float deltaTime) {
    const float real = Time::UnscaledDeltaTime();
    ++animators.walking;
    // Animators enabled by an event during the walk wait for the next frame.
    const size_t count = animators.items.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = animators.items[i];
        if (animator) animator->Advance(animator->unscaledTime ? real : deltaTime);
    }
    --animators.walking;
    animators.Compact();
    tweens->Step(deltaTime, real);
}

VirtualCamera* AnimationSystem::HighestPriorityCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras.items) {
        if (!camera || !camera->IsLive()) continue;
        // Equal priorities go to the higher activation order: priorities 10, 10 and 5 with orders
        // 3, 7 and 9 choose the second camera. The result is null when no camera is live.
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->ActivationOrder() > best->ActivationOrder())) {
            best = camera;
        }
    }
    return best;
}

void AnimationSystem::OnCameraUpdate(float deltaTime) {
    ++cameras.walking;
    // The size is read on each pass, so a camera registered during this walk is still moved in it,
    // unlike a new animator in OnAnimate.
    for (size_t i = 0; i < cameras.items.size(); ++i)
        if (VirtualCamera* camera = cameras.items[i]) camera->FollowTargets(deltaTime);
    --cameras.walking;
    cameras.Compact();
    ++brains.walking;
    VirtualCamera* best = HighestPriorityCamera();
    for (size_t i = 0; i < brains.items.size(); ++i)
        if (CameraBrain* brain = brains.items[i]) brain->UpdateBrain(best, deltaTime);
    --brains.walking;
    brains.Compact();
}

}  // namespace engine
