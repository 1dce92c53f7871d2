/*
 * Turns calls written as JSON into method calls on live components, and writes them back out.
 * Reading fills the list first and leaves the check of each entry to a fix-up, which asks
 * Problem() whether the call can be made. Problem() and Invoke() both go through Resolve(), so the
 * check at load and the real call pick a component by the same rule. No component pointer is kept
 * between calls, so a call that passed at load can still fail later; Invoke() then logs the reason
 * and returns false.
 */
#include "engine/ui/persistent_call.h"

#include "engine/core/callback_guard.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/ui/event_methods.h"

namespace engine {

namespace {
bool HasPlainMethod(const Component& c, const std::string& method) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(c);
    return type && type->FindMethod(method);
}

bool IsOfType(Component& c, const TypeInfo& type) {
    return type.fromComponent && type.fromComponent(&c);
}

// The JSON type decides which alternative is stored, and null gives the empty one, meaning no
// fixed argument. The integer test must come before the general number test, which integers also
// pass: 2 becomes an int, 2.5 a float. Nothing is returned after Fail, so this relies on Fail not
// coming back.
MethodArg ReadArgument(const Json& v, LoadContext& ctx) {
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return static_cast<int>(v.get<long long>());
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    ctx.Fail("a call's argument is a number, true/false or a string, got " + v.dump());
}

Json WriteArgument(const MethodArg& arg) {
    if (auto* i = std::get_if<int>(&arg)) return *i;
    if (auto* f = std::get_if<float>(&arg)) return *f;
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    return nullptr;
}
}  // namespace

Component* PersistentCall::Resolve(bool& takesEventData) const {
    SceneObject* object = target.Get();
    if (!object) return nullptr;
    const TypeInfo* wanted = component.empty() ? nullptr : TypeRegistry::Get().Find(component);
    // A name that is not registered has to stop here. With `wanted` left null, the loop below
    // would accept a component of any type.
    if (!component.empty() && !wanted) return nullptr;
    for (const auto& c : object->Components()) {
        if (c->IsDestroyed() || (wanted && !IsOfType(*c, *wanted))) continue;
        // Components are tried in order, and an event method is preferred over a plain one only
        // within the same component. The flag is written only when a component gets this far, so
        // callers start it at false.
        takesEventData = EventMethods::Has(*c, method);
        if (takesEventData || HasPlainMethod(*c, method)) return c.get();
    }
    return nullptr;
}

std::string PersistentCall::Problem() const {
    if (method.empty()) return "a call needs a method name";
    SceneObject* object = target.Get();
    if (!object) return "the call to " + method + " has no target object";
    if (!component.empty() && !TypeRegistry::Get().Find(component))
        return "unknown component type '" + component + "'";
    // The checks above serve to give a more precise message; Resolve() has the last word on
    // whether the call can be made.
    bool takesEventData = false;
    if (Resolve(takesEventData)) return "";
    std::string holder = component.empty() ? "no component" : "no " + component + " component";
    return "object '" + object->Path() + "' has " + holder + " with a method '" + method + "'";
}

bool PersistentCall::Invoke(const MethodArg& dynamicArg, BaseEventData* eventData) const {
    bool takesEventData = false;
    Component* c = Resolve(takesEventData);
    if (!c) {
        Log::Error("Cannot call bound method: " + Problem(), "[UI]");
        return false;
    }
    // A method that takes the event gets only the event: both the fixed argument and `dynamicArg`
    // are ignored on this path.
    if (takesEventData) {
        if (!eventData) {
            Log::Error("Bound method '" + method + "' takes an event, but none was sent", "[UI]");
            return false;
        }
        // Set inside the callback, so it stays false if the method does not run to its end.
        bool called = false;
        GuardCallback(c, method.c_str(), [&] { called = EventMethods::Invoke(*c, method, *eventData); });
        return called;
    }
    // The fixed argument wins: with 2 stored and an event passing true, the method receives 2.
    const MethodArg& arg = std::holds_alternative<std::monostate>(argument) ? dynamicArg : argument;
    return TypeRegistry::Get().Invoke(*c, method, arg);
}

void ReadPersistentCalls(const Json& value, std::vector<PersistentCall>& calls, LoadContext& ctx) {
    if (!value.is_array())
        ctx.Fail("expected a list of calls [{\"target\": ..., \"method\": ...}], got " + value.dump());
    calls.clear();
    calls.resize(value.size());  // sized first: reference fix-ups keep the elements' addresses
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& entry = value[i];
        PersistentCall& call = calls[i];
        if (!entry.is_object())
            ctx.Fail("a call is an object {\"target\": ..., \"method\": ...}, got " + entry.dump());
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            if (key == "target") {
                ReadValue(it.value(), call.target, ctx);
            } else if (key == "method" || key == "component") {
                if (!it.value().is_string())
                    ctx.Fail("a call's " + key + " is a string, got " + it.value().dump());
                (key == "method" ? call.method : call.component) = it.value().get<std::string>();
            } else if (key == "argument") {
                call.argument = ReadArgument(it.value(), ctx);
            } else {
                ctx.Fail("unknown key '" + key + "' of a call (target, method, component, argument)");
            }
        }
        // Only the target key is required here. A missing method stays an empty string, which
        // Problem() reports in the fix-up.
        if (!entry.contains("target")) ctx.Fail("a call needs a target object");
        // The check waits because the target reference may not be resolved yet. The lambda holds a
        // reference to the element, so the vector must stay alive and unresized until the fix-ups
        // have run.
        ctx.AddFixup([&call](LoadContext& c) {
            if (std::string problem = call.Problem(); !problem.empty()) c.Fail(problem);
        });
    }
}

Json WritePersistentCalls(const std::vector<PersistentCall>& calls) {
    Json out = Json::array();
    for (const PersistentCall& call : calls) {
        Json entry{{"target", WriteValue(call.target)}, {"method", call.method}};
        // Optional keys are left out when unset, so reading the result gives the same empty
        // component and argument.
        if (!call.component.empty()) entry["component"] = call.component;
        if (!std::holds_alternative<std::monostate>(call.argument))
            entry["argument"] = WriteArgument(call.argument);
        out.push_back(entry);
    }
    return out;
}

}  // namespace engine
