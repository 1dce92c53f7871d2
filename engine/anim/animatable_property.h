// Named values that animation clips and tweens can write on a scene object, so the animator
// drives components of other modules without depending on them.
//
// Registering a property (once, from a module's Register...Types function):
//
//   AnimatableProperties::Add<Image, Color>("Image.color",
//       [](Image& image, Color c) { image.color = c; },
//       [](const Image& image) { return image.color; });
//   AnimatableProperties::Add<SkinnedMeshRenderer, float>("SkinnedMeshRenderer.blendShape",
//       [](SkinnedMeshRenderer& r, float w, int index) { r.SetBlendShapeWeight(index, w); },
//       [](const SkinnedMeshRenderer& r, int index) { return r.GetBlendShapeWeight(index); });
//
// The name is "<component type>.<value>" by convention; a clip's curve names it in "property"
// and, for indexed values such as blend shapes, gives "index". The value type is float, int,
// Vec2, Vec3, Color or bool. C may also be SceneObject for values of the object itself. The
// component is looked up on the curve's target object when a clip binds (first play of the
// state); an object without it leaves that curve idle, with one warning.
//
// Without any registration, the fields and one-argument methods a component type registers
// with the type registry are animatable by the same kind of name: "SpriteRenderer.color" (a
// colour field), "Camera.fieldOfView" (a number), "SkinnedMeshRenderer.blendShapeWeights[0]"
// (one element of a number list), "Renderer.SetMaterialAlpha" (a setter: written, never
// read back, so no single-component curves or tweens on it). Register explicitly for values
// that are no field, or where writes must be cheap (a reflected write goes through JSON).
//
// Registered here: Transform.localPosition, Transform.position, Transform.localEulerAngles,
// Transform.localScale (Vec3), SceneObject.active (bool), Animator.speed, VirtualCamera.priority,
// VirtualCamera.fieldOfView (float).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/anim/anim_value.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace engine {

struct AnimatableProperty {
    std::string name;
    AnimValueKind kind = AnimValueKind::Float;
    // What the value lives on: the object itself or one of its components; none when absent.
    std::function<Object*(SceneObject&)> resolve;
    // `index` selects an element of an indexed value (0 elsewhere).
    std::function<void(Object& target, const AnimValue& value, int index)> set;
    std::function<AnimValue(Object& target, int index)> get;  // may be empty: a setter only
};

class AnimatableProperties {
public:
    // Adds the property, or replaces the one of that name (pointers to it stay valid).
    static const AnimatableProperty& Register(AnimatableProperty property);
    // A registered property, or one made from a registered component field or method.
    static const AnimatableProperty* Find(std::string_view name);
    static std::vector<std::string> Names();

    // Typed form. `set` is (C&, V) or (C&, V, int index); `get` is (const C&) or (const C&, int).
    template <class C, class V, class Set, class Get>
    static const AnimatableProperty& Add(std::string name, Set set, Get get) {
        AnimatableProperty p;
        p.name = std::move(name);
        p.kind = KindOf<V>();
        p.resolve = [](SceneObject& object) -> Object* {
            if constexpr (std::is_same_v<C, SceneObject>) {
                return &object;
            } else {
                return object.GetComponent<C>();
            }
        };
        p.set = [set](Object& target, const AnimValue& value, int index) {
            C& c = static_cast<C&>(target);
            if constexpr (std::is_invocable_v<Set, C&, V, int>) {
                set(c, value.As<V>(), index);
            } else {
                set(c, value.As<V>());
            }
        };
        p.get = [get](Object& target, int index) {
            const C& c = static_cast<const C&>(target);
            if constexpr (std::is_invocable_v<Get, const C&, int>) {
                return AnimValue::From<V>(get(c, index));
            } else {
                (void)index;
                return AnimValue::From<V>(get(c));
            }
        };
        return Register(std::move(p));
    }
};

}  // namespace engine
