// A call bound in data: a method, by name, of a component on a target object, with an optional
// fixed argument. Buttons, toggles and event triggers keep lists of them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/load_context.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"

namespace engine {

class BaseEventData;
class Component;

struct PersistentCall {
    Ref<SceneObject> target;
    // A registered type name; empty: the first component of the target that has the method.
    std::string component;
    std::string method;
    // Fixed argument; when none is given the event's own value (if any) is passed instead.
    MethodArg argument;

    // The component the call lands on, and whether the method takes the event data; none when
    // the target is gone or no component of it has the method.
    Component* Resolve(bool& takesEventData) const;
    // Empty when the call can be made; otherwise what is wrong with it.
    std::string Problem() const;
    // Calls it with `dynamicArg` unless a fixed argument is set. Logs an error and returns false
    // when the call cannot be made.
    bool Invoke(const MethodArg& dynamicArg = {}, BaseEventData* eventData = nullptr) const;
};

// Data form: [{"target": "Object/Path", "method": "OnClick", "component": "Type", "argument": 2}].
// Every call is checked once the file's references are resolved; a call that cannot be made
// refuses the file.
void ReadPersistentCalls(const Json& value, std::vector<PersistentCall>& calls, LoadContext& context);
Json WritePersistentCalls(const std::vector<PersistentCall>& calls);

}  // namespace engine
