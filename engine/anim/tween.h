// Tweens: a value moved from where it is to an end value over a duration, eased, then an
// optional completion callback.
//
//   Tween::Move(display, {0, 0, 0}, 0.5f, TweenSpace::Local, AXIS_X);          // local x to 0
//   Tween::Rotate(display, {0, 180, 0}, 0.5f, TweenSpace::Local).OnComplete([&] { ... });
//   Tween::Tint(volume, "MeshRenderer.color", red, 0.1f).SetEase(Ease::Linear);
//   Tween::Kill(volume);                                                      // no completion
//
// A tween reads its start value when it starts (after its delay) and writes every animate
// phase; the last write is the end value exactly, and the completion callback runs after it.
// Time is scaled game time unless SetUnscaled. A tween whose target is destroyed stops
// silently. Kill on a scene object stops the tweens of the object and of its components; on a
// component, that component's. Tweens made inside a tween callback first move next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/anim/anim_value.h"
#include "engine/anim/easing.h"
#include "engine/core/math.h"

namespace engine {

class Object;
class SceneObject;
class Transform;
struct TweenState;

enum class TweenSpace { World, Local };
// Shortest: the short way round to the end rotation. Euler: each angle in turn from its start
// (0..360) to the one given, so 720 spins twice.
enum class RotateMode { Shortest, Euler };

constexpr ChannelMask AXIS_X = ChannelBit(0);
constexpr ChannelMask AXIS_Y = ChannelBit(1);
constexpr ChannelMask AXIS_Z = ChannelBit(2);

// Refers to a running tween by id; reads as inactive once it has completed or been killed.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t value) : id(value) {}

    TweenHandle& SetEase(Ease ease);  // OutQuad unless set
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetUnscaled(bool unscaled = true);
    TweenHandle& OnComplete(std::function<void()> callback);
    [[nodiscard]] bool IsActive() const;
    void Kill(bool complete = false);
    [[nodiscard]] uint64_t Id() const { return id; }

private:
    TweenState* State() const;
    uint64_t id = 0;
};

class Tween {
public:
    // `axes` limits the tween to some of x, y, z; the others stay free for other writers.
    static TweenHandle Move(Transform& transform, Vec3 to, float duration,
                            TweenSpace space = TweenSpace::World, ChannelMask axes = ALL_CHANNELS);
    static TweenHandle Rotate(Transform& transform, Vec3 eulerTo, float duration,
                              TweenSpace space = TweenSpace::World, RotateMode mode = RotateMode::Shortest);
    // Local scale.
    static TweenHandle Scale(Transform& transform, Vec3 to, float duration, ChannelMask axes = ALL_CHANNELS);
    static TweenHandle Scale(Transform& transform, float to, float duration);
    // A registered animatable property (see animatable_property.h) on `object` or a component of it.
    // Inactive, with a logged error, when the property is unknown or the object has nothing for it.
    static TweenHandle Property(SceneObject& object, std::string_view property, AnimValue to, float duration,
                                int index = 0, ChannelMask channels = ALL_CHANNELS);
    static TweenHandle Tint(SceneObject& object, std::string_view colourProperty, Color to, float duration);
    // The alpha of a colour property, or a number property such as "CanvasGroup.alpha".
    static TweenHandle Fade(SceneObject& object, std::string_view property, float alpha, float duration);
    // `onUpdate` gets the eased value each step; the tween dies with `owner` when one is given.
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate,
                             Object* owner = nullptr);
    // `callback` runs once `delay` seconds have passed, unless killed (or `owner` is destroyed).
    static TweenHandle DelayedCall(float delay, std::function<void()> callback, Object* owner = nullptr);

    // Stops the tweens of `target`; with `complete` they jump to their end and call back.
    // Returns how many were stopped.
    static int Kill(Object& target, bool complete = false);
    static int Kill(Transform& transform, bool complete = false);
    static bool IsTweening(const Object& target);
    static bool IsTweening(const Transform& transform);
};

}  // namespace engine
