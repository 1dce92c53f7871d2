// The type registry: every component, data asset and plain record type registers its name, a
// factory, its fields (read from and written to JSON by name) and its methods callable by name.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class Asset;
class LoadContext;

using Json = nlohmann::json;

// A data file, field value or reference that cannot be used. The message names the file, the
// object path and the field.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The argument of a method called by name (animation events, buttons, event listeners).
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

struct FieldInfo {
    std::string name;
    std::function<void(void* object, const Json& value, LoadContext& context)> read;
    std::function<Json(const void* object)> write;  // none: written by the record that holds it
    bool required = false;  // a record read in field order fails naming it when it is absent
    // Its value names the record when it is an element of a list of objects ("states/Idle").
    bool namesObject = false;
};

struct MethodInfo {
    std::string name;
    std::function<void(void* object, const MethodArg& arg)> invoke;
};

enum class TypeKind { Component, Asset, Record };

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Record;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::shared_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<Asset>()> createAsset;
    // From the base pointer the engine holds to the exact type the fields expect.
    std::function<void*(Component*)> fromComponent;
    std::function<void*(Asset*)> fromAsset;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Data assets: runs once every field of the file is read, for checks that span fields
    // (names that refer to each other); fails through the context like a field reader.
    // Records too: runs once the record's fields are read.
    std::function<void(void* asset, LoadContext& context)> validate;
    // Records with a noun ("a curve") are read in the order their fields were registered, so a
    // field may depend on an earlier one; messages name the noun and list the known fields.
    std::string noun;
    // Such records: a check of the object as written, before any field is read (fields that
    // exclude each other).
    std::function<void(const Json& value, LoadContext& context)> checkShape;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    TypeInfo& Add(TypeInfo info);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The most derived registered type of a live component.
    const TypeInfo* TypeOf(const Component& component) const;
    const TypeInfo* TypeOf(const Asset& asset) const;

    // Calls a registered method; false when the component's type has no method of that name.
    bool Invoke(Component& component, std::string_view method, const MethodArg& arg = {}) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

}  // namespace engine
