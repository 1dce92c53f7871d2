// Storage and stepping of the running tweens, owned by the animation system.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/object.h"
#include "engine/core/recycled_memory.h"
#include "engine/core/scene_object.h"

namespace engine {

// What one tween changes; made by Tween's factories. Tweens come and go all the time, so their
// state and actions live in recycled memory.
class TweenAction : public Recycled {
public:
    virtual ~TweenAction() = default;
    // Once, when the delay is over: read the start value.
    virtual void Begin() {}
    // Eased progress; exactly 1 on the last step.
    virtual void Apply(float /*eased*/) {}
};

struct TweenState : Recycled {
    uint64_t id = 0;
    bool hasTarget = false;
    Ref<Object> target;                   // the tween dies with it
    Ref<SceneObject> owner;               // the object the target is or lives on
    std::unique_ptr<TweenAction> action;  // none for a delayed call
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool started = false;
    bool dead = false;
    std::function<void()> onComplete;
};

class TweenRunner {
public:
    TweenRunner();
    // `target` may be null: then the tween lives until it ends or is killed by handle.
    TweenState& Add(Object* target, std::unique_ptr<TweenAction> action, float duration);
    TweenState* Find(uint64_t id);
    void Step(float scaledDelta, float unscaledDelta);
    int Kill(const Object& target, bool complete);
    void Kill(TweenState& tween, bool complete);
    bool IsTweening(const Object& target) const;
    size_t Count() const;

private:
    static bool Matches(const TweenState& tween, const Object& target);
    void Advance(TweenState& tween, float delta);
    void Complete(TweenState& tween);
    void EndWalk();

    std::vector<std::unique_ptr<TweenState>> active;
    std::vector<std::unique_ptr<TweenState>> added;      // made while `active` is walked
    std::vector<std::pair<uint64_t, TweenState*>> byId;  // ids only grow, so pushed in order
    int walking = 0;
    uint64_t nextId = 0;
};

}  // namespace engine
