// The animation module's frame hooks: animators and tweens in the animate phase, virtual
// cameras and camera brains in the camera phase.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

class Animator;
class CameraBrain;
class TweenRunner;
class VirtualCamera;

class AnimationSystem : public EngineSystem {
public:
    AnimationSystem();
    ~AnimationSystem() override;

    // Every enabled animator (scaled or real time, as each asks), then every tween.
    void OnAnimate(float deltaTime) override;
    // Every live virtual camera follows its targets, then every brain picks and blends.
    void OnCameraUpdate(float deltaTime) override;

    // Components register while enabled.
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);
    void Register(CameraBrain& brain);
    void Unregister(CameraBrain& brain);

    // The module's own store of tweens; tween.h is the face the game uses.
    TweenRunner& Tweens() { return *tweens; }
    // The highest-priority live virtual camera; among equals the one enabled last. None when
    // no camera is live.
    VirtualCamera* HighestPriorityCamera() const;
    // Stamps a camera as the most recently enabled.
    uint64_t NextActivation() { return ++activations; }
    size_t AnimatorCount() const;

private:
    // Lists that hooks may change while they are walked: removed entries become null and are
    // dropped after the walk.
    template <class T>
    struct LiveList {
        std::vector<T*> items;
        int walking = 0;
        bool dirty = false;
        void Add(T& item);
        void Remove(T& item);
        void Compact();
    };

    LiveList<Animator> animators;
    LiveList<VirtualCamera> cameras;
    LiveList<CameraBrain> brains;
    std::unique_ptr<TweenRunner> tweens;
    uint64_t activations = 0;
};

}  // namespace engine
