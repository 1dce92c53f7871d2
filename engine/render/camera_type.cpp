// The Camera component.
#include "engine/render/internal/type_registration.h"

#include "engine/render/camera.h"

namespace engine::render_types {

void RegisterCameraType() {
    // The strings are separate from the C++ identifiers, so renaming an enumerator does not change
    // its registered name.
    EnumNames::Register<CameraClearFlags>({{"Skybox", CameraClearFlags::Skybox},
                                           {"SolidColor", CameraClearFlags::SolidColor},
                                           {"Depth", CameraClearFlags::Depth},
                                           {"Nothing", CameraClearFlags::Nothing}});
    // The fields are registered as plain member pointers, so values written through them pass no
    // setter or range check in Camera. A new data member needs its own line here to be registered.
    Reflect<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect);
}

}  // namespace engine::render_types
