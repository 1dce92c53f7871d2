/*
 * Makes the gesture components known by name to the engine: their fields and methods through
 * reflection, their pointer handlers through a separate table of event methods. The engine's
 * render and UI types are registered ahead of them.
 */
#include "game/gestures/gesture_types.h"

#include "engine/core/first_call.h"
#include "engine/core/reflect.h"
#include "engine/render/render_types.h"
#include "engine/ui/event_methods.h"
#include "engine/ui/ui_types.h"
#include "game/gestures/gesture_library_status.h"
#include "game/gestures/recognizer_data.h"
#include "game/gestures/regconizer_generator.h"

namespace GeneralGame {

void RegisterGestureTypes() {
    // Later calls end here, so several modules can ask for the registration without entering a
    // name twice.
    if (!engine::FirstCallOf<&RegisterGestureTypes>()) return;

    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    // Has a first-call guard of its own, so it may also have been called directly before.
    RegisterRecognizerDataType();
    engine::Reflect<RegconizerGenerator>("RegconizerGenerator")
        .Field("lineRenderer", &RegconizerGenerator::lineRenderer)
        .Field("sampleText", &RegconizerGenerator::sampleText)
        .Field("FILE_NAME", &RegconizerGenerator::FILE_NAME)
        .Method("SavePattern", &RegconizerGenerator::SavePattern)
        .Method("SaveData", &RegconizerGenerator::SaveData);
    engine::Reflect<GestureLibraryStatus>("GestureLibraryStatus")
        .Field("generator", &GestureLibraryStatus::generator)
        .Field("label", &GestureLibraryStatus::label);
    engine::EventMethods::Register("OnPointerDown", &RegconizerGenerator::OnPointerDown);
    engine::EventMethods::Register("OnDrag", &RegconizerGenerator::OnDrag);
    engine::EventMethods::Register("OnPointerUp", &RegconizerGenerator::OnPointerUp);
}

}  // namespace GeneralGame
