/*
 * Copies the frame's pointer events into the trace as they stand in the input queue, without
 * consuming or changing them. The component has to be registered by name before reflection can
 * find it.
 */
#include "engine/backend/sdl/pointer_probe.h"

#include <cmath>

#include "engine/core/input.h"
#include "engine/core/reflect.h"
#include "engine/core/trace.h"

namespace engine {

namespace {

const char* TypeName(PointerEventType type) {
    switch (type) {
        case PointerEventType::Down:
            return "down";
        case PointerEventType::Move:
            return "move";
        case PointerEventType::Up:
            return "up";
    }
    // Reached only by a value that none of the cases names.
    return "?";
}

// Hundredths are enough to compare runs and keep float noise out of the trace.
double Rounded(float value) {
    // Scaling, rounding and scaling back turns 12.3456 into 12.35. The work is done in double so
    // that float error does not return.
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

}  // namespace

void PointerProbe::Update() {
    for (const PointerInput& e : Input::FramePointerEvents()) {
        Trace::Emit("pointer", {{"type", TypeName(e.type)},
                                {"id", e.pointerId},
                                {"x", Rounded(e.position.x)},
                                {"y", Rounded(e.position.y)}});
    }
}

void RegisterWindowTypes() {
    Reflect<PointerProbe>("PointerProbe");
}

}  // namespace engine
