/*
 * Holds the registered types and finds them by name or by C++ type. The vector owns the entries,
 * and both maps point into it. Invoke ties the steps together: from the live object to its entry,
 * to the method, to the exact pointer the method expects.
 */
#include "engine/core/reflection.h"

#include <typeinfo>

#include "engine/core/asset.h"
#include "engine/core/callback_guard.h"
#include "engine/core/component.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const auto& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    // Registering twice (a second engine in the same process) keeps the first entry.
    if (auto it = byType.find(info.type); it != byType.end()) return *it->second;
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    // Each entry has its own allocation, so this pointer, and those kept by Reflect and the maps,
    // stay valid when the vector grows.
    TypeInfo* raw = owned.get();
    types.push_back(std::move(owned));
    byName[raw->name] = raw;
    byType.emplace(raw->type, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Component& component) const {
    // typeid looks at the object's real class. The match is exact: a derived class that was not
    // registered gives null, not its base's entry.
    return Find(std::type_index(typeid(component)));
}

const TypeInfo* TypeRegistry::TypeOf(const Asset& asset) const {
    return Find(std::type_index(typeid(asset)));
}

bool TypeRegistry::Invoke(Component& component, std::string_view method, const MethodArg& arg) const {
    const TypeInfo* info = TypeOf(component);
    if (!info) return false;
    const MethodInfo* m = info->FindMethod(method);
    if (!m) return false;
    // True means only that the method was found and handed to the guard.
    GuardCallback(&component, m->name.c_str(), [&] { m->invoke(info->fromComponent(&component), arg); });
    return true;
}

}  // namespace engine
