/*
 * Runs calls wired in scene data by finding their methods by name on the target's components.
 * Invoke takes the calls in order, ArgumentOf picks the value for each, and InvokeOn offers it to
 * the components until one accepts. A call that finds no method is logged, and the calls after it
 * still run.
 */
#include "game/platform/event_response.h"

#include "engine/core/component.h"
#include "game/platform/logger.h"

namespace Quillo {

namespace {

engine::MethodArg ArgumentOf(const PersistentCall& call, const engine::MethodArg& raisedValue) {
    switch (call.argument) {
        case PersistentCall::ArgumentKind::INT: return call.intArgument;
        case PersistentCall::ArgumentKind::FLOAT: return call.floatArgument;
        case PersistentCall::ArgumentKind::BOOL: return call.boolArgument;
        case PersistentCall::ArgumentKind::STRING: return call.stringArgument;
        case PersistentCall::ArgumentKind::NONE: break;
    }
    // With no fixed argument the raised value goes through: raised with 7, such a call passes 7,
    // while one fixed to INT 3 passes 3.
    return raisedValue;
}

bool InvokeOn(engine::SceneObject& target, const std::string& method, const engine::MethodArg& arg) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    // The first dot splits the name: "SoundTrigger.TriggerSFX" gives type "SoundTrigger" and
    // method "TriggerSFX"; without a dot the type stays empty and components of any registered
    // type are tried.
    size_t dot = method.find('.');
    std::string typeName = dot == std::string::npos ? std::string() : method.substr(0, dot);
    std::string methodName = dot == std::string::npos ? method : method.substr(dot + 1);
    for (const auto& component : target.Components()) {
        if (component->IsDestroyed()) continue;
        const engine::TypeInfo* type = registry.TypeOf(*component);
        if (!type || (!typeName.empty() && type->name != typeName)) continue;
        // The first component that accepts the call ends the search, so a second one with the same
        // method is not called.
        if (registry.Invoke(*component, methodName, arg)) return true;
    }
    return false;
}

}  // namespace

void EventResponse::Invoke(const engine::MethodArg& raisedValue) const {
    for (const PersistentCall& call : calls) {
        engine::SceneObject* target = call.target.Get();
        if (!target) continue;
        if (!InvokeOn(*target, call.method, ArgumentOf(call, raisedValue))) {
            Logger::Error("No component of '" + target->Path() + "' has the method '" + call.method + "'");
        }
    }
}

}  // namespace Quillo
