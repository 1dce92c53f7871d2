// A response wired in scene data: methods called by name on scene objects.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"

namespace Quillo {

// One call: {"target": "Path/To/Object", "method": "TriggerSFX"} or "method": "SoundTrigger.TriggerSFX"
// to name the component type. `argument` fixes the argument; without one the call passes the value
// the event was raised with (an IntEvent's int), or none.
struct PersistentCall {
    enum class ArgumentKind { NONE, INT, FLOAT, BOOL, STRING };

    engine::Ref<engine::SceneObject> target;
    std::string method;
    ArgumentKind argument = ArgumentKind::NONE;
    int intArgument = 0;
    float floatArgument = 0.0f;
    bool boolArgument = false;
    std::string stringArgument;
};

struct EventResponse {
    std::vector<PersistentCall> calls;

    // Runs the calls in order. A call whose target is gone is skipped; one whose method no
    // component of the target has is logged as an error naming the object and method.
    void Invoke(const engine::MethodArg& raisedValue = {}) const;
};

}  // namespace Quillo
