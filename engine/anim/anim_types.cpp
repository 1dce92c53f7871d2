/*
 * Fills the tables through which animation data reaches C++ members by name. Properties are pairs
 * of typed setters and getters, which AnimatableProperties::Add wraps to convert to and from
 * AnimValue; the three components also register fields and methods for reflection. Registering a
 * property name again replaces the entry in place, so pointers held by curves stay valid.
 */
#include "engine/anim/anim_types.h"

#include "engine/anim/animatable_property.h"
#include "engine/anim/animator.h"
#include "engine/anim/camera_brain.h"
#include "engine/anim/easing.h"
#include "engine/anim/internal/clip_format.h"
#include "engine/anim/internal/controller_format.h"
#include "engine/anim/virtual_camera.h"
#include "engine/core/reflect.h"

namespace engine {

namespace {

// The first type given to Add decides where the value lives: SceneObject means the object itself,
// any other type is looked up on it with GetComponent. The second fixes the kind and the
// conversion.
void RegisterProperties() {
    using P = AnimatableProperties;
    P::Add<SceneObject, Vec3>(
        "Transform.localPosition", [](SceneObject& o, Vec3 v) { o.GetTransform().SetLocalPosition(v); },
        [](const SceneObject& o) { return o.GetTransform().LocalPosition(); });
    P::Add<SceneObject, Vec3>(
        "Transform.position", [](SceneObject& o, Vec3 v) { o.GetTransform().SetPosition(v); },
        [](const SceneObject& o) { return o.GetTransform().Position(); });
    // Euler angles as authored, so a curve from 0 to 360 makes a full turn.
    P::Add<SceneObject, Vec3>(
        "Transform.localEulerAngles", [](SceneObject& o, Vec3 v) { o.GetTransform().SetLocalEulerAngles(v); },
        [](const SceneObject& o) { return o.GetTransform().LocalEulerAngles(); });
    P::Add<SceneObject, Vec3>(
        "Transform.localScale", [](SceneObject& o, Vec3 v) { o.GetTransform().SetLocalScale(v); },
        [](const SceneObject& o) { return o.GetTransform().LocalScale(); });
    P::Add<SceneObject, bool>(
        "SceneObject.active",
        [](SceneObject& o, bool active) {
            // The flag arrives as true from 0.5 upwards. Comparing first keeps a curve that holds
            // its value from calling SetActive again on every write.
            if (o.ActiveSelf() != active) o.SetActive(active);
        },
        [](const SceneObject& o) { return o.ActiveSelf(); });
    P::Add<Animator, float>(
        "Animator.speed", [](Animator& a, float v) { a.speed = v; },
        [](const Animator& a) { return a.speed; });
    // An int travels as a float and is rounded on the way back: a blend from 10 to 20 at t = 0.26
    // gives 12.6 and writes 13.
    P::Add<VirtualCamera, int>(
        "VirtualCamera.priority", [](VirtualCamera& c, int v) { c.priority = v; },
        [](const VirtualCamera& c) { return c.priority; });
    P::Add<VirtualCamera, float>(
        "VirtualCamera.fieldOfView", [](VirtualCamera& c, float v) { c.fieldOfView = v; },
        [](const VirtualCamera& c) { return c.fieldOfView; });
}

}  // namespace

void RegisterAnimTypes() {
    RegisterEaseNames();
    RegisterProperties();
    anim_format::RegisterClipType();
    anim_format::RegisterControllerType();
    // Find looks in the property table before it builds a property from a reflected field, so
    // "Animator.speed" uses the direct setter registered above. The cast on Play selects the form
    // that takes a single string.
    Reflect<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
    Reflect<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("followDamping", &VirtualCamera::followDamping)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("lookAtOffset", &VirtualCamera::lookAtOffset)
        .Field("fieldOfView", &VirtualCamera::fieldOfView);
    Reflect<CameraBrain>("CameraBrain")
        .Field("defaultBlendTime", &CameraBrain::defaultBlendTime)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

}  // namespace engine
