/*
 * Turns the Tween calls into actions that the runner steps, and lets handles adjust or stop them.
 * A factory builds an action holding the end value and passes it with a target to Start, which
 * returns a handle with the new tween's id. Once the delay is over the runner calls Begin, where
 * an action reads its start value if it needs one, and then Apply with the eased progress. Actions
 * that write to an object check first that it still exists. Handles look their state up by id on
 * each call, so calls on an ended tween do nothing.
 */
#include "engine/anim/tween.h"

#include "engine/anim/animatable_property.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/internal/tween_runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// For starting tweens: the animation system is made here if it does not exist yet.
TweenRunner& Runner() {
    return Engine::Get().GetSystem<AnimationSystem>().Tweens();
}

// For calls that look up or stop tweens. It gives null without an engine or animation system, so a
// handle that outlives the engine stays harmless to use.
TweenRunner* ExistingRunner() {
    if (!Engine::Exists()) return nullptr;
    auto* system = Engine::Get().FindSystem<AnimationSystem>();
    return system ? &system->Tweens() : nullptr;
}

// At 1 it returns `to` itself, because the formula can miss it by rounding: from 1e8 to 1 in
// floats, `to - from` rounds to -1e8 and the sum would be 0.
float LerpTo(float from, float to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}

// Axes outside the mask keep their value from `now`. With AXIS_X, x halfway from 0 to 4 and a
// `now` of (1, 5, 6), the result is (2, 5, 6).
Vec3 LerpAxes(Vec3 now, Vec3 from, Vec3 to, float t, ChannelMask axes) {
    for (int i = 0; i < 3; ++i)
        if (axes & ChannelBit(i)) now[i] = LerpTo(from[i], to[i], t);
    return now;
}

class MoveAction : public TweenAction {
public:
    MoveAction(Transform& t, Vec3 target, TweenSpace moveSpace, ChannelMask movedAxes)
        : object(&t.GetSceneObject()), to(target), space(moveSpace), axes(movedAxes) {}
    void Begin() override { from = Read(); }
    void Apply(float eased) override {
        if (!object) return;
        // The position is read again on each step, so the axes left out keep what other writers
        // gave them since the last one.
        Vec3 v = LerpAxes(Read(), from, to, eased, axes);
        Transform& t = object->GetTransform();
        if (space == TweenSpace::Local) {
            t.SetLocalPosition(v);
        } else {
            t.SetPosition(v);
        }
    }

private:
    Vec3 Read() const {
        if (!object) return from;
        const Transform& t = object->GetTransform();
        return space == TweenSpace::Local ? t.LocalPosition() : t.Position();
    }
    Ref<SceneObject> object;
    Vec3 from, to;
    TweenSpace space;
    ChannelMask axes;
};

// Keeps the start both as a quaternion and as angles, because a quaternion cannot hold full turns.
// From 0 to 720 degrees, a quarter of the way is 180 in Euler mode, while for Slerp both ends are
// the same rotation.
class RotateAction : public TweenAction {
public:
    RotateAction(Transform& t, Vec3 target, TweenSpace rotateSpace, RotateMode rotateMode)
        : object(&t.GetSceneObject()), to(target), space(rotateSpace), mode(rotateMode) {}
    void Begin() override {
        if (!object) return;
        const Transform& t = object->GetTransform();
        from = space == TweenSpace::Local ? t.LocalRotation() : t.Rotation();
        fromEuler = from.EulerAngles();
    }
    void Apply(float eased) override {
        if (!object) return;
        // Built from the given angles in both modes, so the last write does not depend on the
        // start or on the mode.
        Quat q = Quat::Euler(to);
        if (eased < 1.0f) {
            q = mode == RotateMode::Euler
                    ? Quat::Euler(LerpAxes(fromEuler, fromEuler, to, eased, ALL_CHANNELS))
                    : Quat::Slerp(from, q, eased);
        }
        Transform& t = object->GetTransform();
        if (space == TweenSpace::Local) {
            t.SetLocalRotation(q);
        } else {
            t.SetRotation(q);
        }
    }

private:
    Ref<SceneObject> object;
    Quat from;
    Vec3 fromEuler, to;
    TweenSpace space;
    RotateMode mode;
};

class ScaleAction : public TweenAction {
public:
    ScaleAction(Transform& t, Vec3 target, ChannelMask scaledAxes)
        : object(&t.GetSceneObject()), to(target), axes(scaledAxes) {}
    void Begin() override {
        if (object) from = object->GetTransform().LocalScale();
    }
    void Apply(float eased) override {
        if (!object) return;
        Transform& t = object->GetTransform();
        t.SetLocalScale(LerpAxes(t.LocalScale(), from, to, eased, axes));
    }

private:
    Ref<SceneObject> object;
    Vec3 from, to;
    ChannelMask axes;
};

// Reads and writes through the property's own functions, passing `index` to both. The property is
// held by reference, so it must outlive the tween.
class PropertyAction : public TweenAction {
public:
    PropertyAction(const AnimatableProperty& p, Object& object, AnimValue targetValue, int component,
                   ChannelMask writtenChannels)
        : property(p), target(&object), to(targetValue), index(component), channels(writtenChannels) {}
    void Begin() override {
        if (Object* t = target.Get()) from = property.get(*t, index);
    }
    void Apply(float eased) override {
        Object* t = target.Get();
        if (!t) return;
        AnimValue v = AnimValue::Lerp(from, to, eased);
        // A partial write is merged into the current value, so the other channels keep changes
        // made meanwhile. With all channels written, the extra read is saved.
        if (channels != ALL_CHANNELS) v = AnimValue::Merge(property.get(*t, index), v, channels);
        property.set(*t, v, index);
    }

private:
    const AnimatableProperty& property;
    Ref<Object> target;
    AnimValue from, to;
    int index;
    ChannelMask channels;
};

// Both ends are given, so there is no start value to read in Begin. It holds no object either: the
// runner stops the tween when its owner is destroyed.
class ValueAction : public TweenAction {
public:
    ValueAction(float start, float end, std::function<void(float)> update)
        : from(start), to(end), onUpdate(std::move(update)) {}
    void Apply(float eased) override {
        if (onUpdate) onUpdate(LerpTo(from, to, eased));
    }

private:
    float from, to;
    std::function<void(float)> onUpdate;
};

TweenHandle Start(Object* target, std::unique_ptr<TweenAction> action, float duration) {
    return TweenHandle(Runner().Add(target, std::move(action), duration).id);
}

}  // namespace

// A default handle gives null too, as the runner's ids start at 1 and 0 means none.
TweenState* TweenHandle::State() const {
    TweenRunner* runner = ExistingRunner();
    return runner && id ? runner->Find(id) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* s = State()) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // A delay set after the start would freeze the tween midway, so it is ignored. Before the
    // start it replaces the earlier delay, and a negative one counts as 0.
    if (auto* s = State(); s && !s->started) s->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto* s = State()) s->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* s = State()) s->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const {
    return State() != nullptr;
}

void TweenHandle::Kill(bool complete) {
    if (auto* s = State()) ExistingRunner()->Kill(*s, complete);
}

TweenHandle Tween::Move(Transform& transform, Vec3 to, float duration, TweenSpace space, ChannelMask axes) {
    // The target is the scene object and not the Transform, which is why Kill and IsTweening for a
    // Transform ask about its scene object.
    return Start(&transform.GetSceneObject(), std::make_unique<MoveAction>(transform, to, space, axes),
                 duration);
}

TweenHandle Tween::Rotate(Transform& transform, Vec3 eulerTo, float duration, TweenSpace space,
                          RotateMode mode) {
    return Start(&transform.GetSceneObject(), std::make_unique<RotateAction>(transform, eulerTo, space, mode),
                 duration);
}

TweenHandle Tween::Scale(Transform& transform, Vec3 to, float duration, ChannelMask axes) {
    return Start(&transform.GetSceneObject(), std::make_unique<ScaleAction>(transform, to, axes), duration);
}

TweenHandle Tween::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vec3{to, to, to}, duration);
}

// Checks the name, the getter and the object in turn; each failure logs an error and returns an
// inactive handle. The tween's target is what `resolve` returns. If that is a component, a kill
// can name either the component or its scene object.
TweenHandle Tween::Property(SceneObject& object, std::string_view property, AnimValue to, float duration,
                            int index, ChannelMask channels) {
    const AnimatableProperty* p = AnimatableProperties::Find(property);
    if (!p) {
        Log::Error("Tween on '" + object.Path() + "': no animatable property '" + std::string(property) +
                   "'");
        return {};
    }
    if (!p->get) {
        Log::Error("Tween on '" + object.Path() + "': " + p->name +
                   " is a setter; a tween needs a value it can read");
        return {};
    }
    Object* target = p->resolve(object);
    if (!target) {
        Log::Error("Tween on '" + object.Path() + "': the object has nothing for " + p->name);
        return {};
    }
    return Start(target, std::make_unique<PropertyAction>(*p, *target, to, index, channels), duration);
}

TweenHandle Tween::Tint(SceneObject& object, std::string_view colourProperty, Color to, float duration) {
    return Property(object, colourProperty, AnimValue::Of(to), duration);
}

TweenHandle Tween::Fade(SceneObject& object, std::string_view property, float alpha, float duration) {
    const AnimatableProperty* p = AnimatableProperties::Find(property);
    if (p && p->kind == AnimValueKind::Color) {
        // Channel 3 alone is written, so the zeros for red, green and blue never reach the object.
        // An unknown name goes on to the call below, where Property logs it.
        return Property(object, property, AnimValue::Of(Color{0, 0, 0, alpha}), duration, 0, ChannelBit(3));
    }
    return Property(object, property, AnimValue::Of(alpha), duration);
}

TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> onUpdate,
                         Object* owner) {
    return Start(owner, std::make_unique<ValueAction>(from, to, std::move(onUpdate)), duration);
}

// A tween without an action whose duration is the wait and whose completion is the callback.
// SetDelay therefore adds to it: a delay of 2 with SetDelay(1) calls back after 3 seconds. Kill
// with `complete` runs the callback at once.
TweenHandle Tween::DelayedCall(float delay, std::function<void()> callback, Object* owner) {
    TweenHandle handle = Start(owner, nullptr, delay);
    handle.OnComplete(std::move(callback));
    return handle;
}

int Tween::Kill(Object& target, bool complete) {
    TweenRunner* runner = ExistingRunner();
    return runner ? runner->Kill(target, complete) : 0;
}

// Reaches every tween of the scene object, including those on its other components.
int Tween::Kill(Transform& transform, bool complete) {
    return Kill(transform.GetSceneObject(), complete);
}

bool Tween::IsTweening(const Object& target) {
    TweenRunner* runner = ExistingRunner();
    return runner && runner->IsTweening(target);
}

bool Tween::IsTweening(const Transform& transform) {
    return IsTweening(transform.GetSceneObject());
}

}  // namespace engine
