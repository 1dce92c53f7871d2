// Reading and writing field values of every supported kind from and to JSON.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/enum_name.h"
#include "engine/core/load_context.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"

namespace engine {

class Component;

// Names of enumeration values, so data can say "FOREGROUND" as well as 1.
class EnumNames {
public:
    template <class E>
    static void Register(std::vector<std::pair<std::string, E>> names) {
        auto& entry = Table()[std::type_index(typeid(E))];
        for (auto& [name, value] : names) entry[name] = static_cast<long long>(value);
    }
    // The list code names values by too (enum_name.h).
    template <class E, size_t N>
    static void RegisterTable(const EnumName<E> (&names)[N]) {
        auto& entry = Table()[std::type_index(typeid(E))];
        for (const EnumName<E>& n : names) entry[n.name] = static_cast<long long>(n.value);
    }
    static bool Lookup(std::type_index type, const std::string& name, long long& value);
    static std::string NameOf(std::type_index type, long long value);

private:
    static std::map<std::type_index, std::map<std::string, long long>>& Table();
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

namespace detail {
float ReadFloat(const Json& v, LoadContext& ctx);
Vec2 ReadVec2(const Json& v, LoadContext& ctx);
Vec3 ReadVec3(const Json& v, LoadContext& ctx);
Vec4 ReadVec4(const Json& v, LoadContext& ctx);
Quat ReadQuat(const Json& v, LoadContext& ctx);
Color ReadColor(const Json& v, LoadContext& ctx);
long long ReadInteger(const Json& v, LoadContext& ctx);
long long ReadEnum(const Json& v, std::type_index type, LoadContext& ctx);
void ExpectList(const Json& v, LoadContext& ctx);
void ReadRecord(const Json& v, std::type_index type, void* object, LoadContext& ctx);
// A record, or an asset written inline, of a registered type; the object read is Enclosing.
void ReadObject(const Json& v, const TypeInfo& info, void* object, LoadContext& ctx);
std::shared_ptr<Asset> ReadInlineAsset(const Json& v, std::type_index type, LoadContext& ctx);
Json WriteRecord(std::type_index type, const void* object);
std::shared_ptr<Asset> ReadAsset(const Json& v, LoadContext& ctx);
const std::string& ReadRefPath(const Json& v, LoadContext& ctx);
SceneObject* ResolveRef(const std::string& path, LoadContext& ctx);
[[noreturn]] void FailNoComponent(const std::string& path, std::type_index type, LoadContext& ctx);
}  // namespace detail

template <class T>
void ReadValue(const Json& v, T& out, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) ctx.Fail("expected true or false, got " + v.dump());
        out = v.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(detail::ReadEnum(v, std::type_index(typeid(T)), ctx));
    } else if constexpr (std::is_integral_v<T>) {
        long long n = detail::ReadInteger(v, ctx);
        if (!std::in_range<T>(n)) ctx.Fail("whole number out of range: " + v.dump());
        out = static_cast<T>(n);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(detail::ReadFloat(v, ctx));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) ctx.Fail("expected a string, got " + v.dump());
        out = v.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vec2>) {
        out = detail::ReadVec2(v, ctx);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        out = detail::ReadVec3(v, ctx);
    } else if constexpr (std::is_same_v<T, Vec4>) {
        out = detail::ReadVec4(v, ctx);
    } else if constexpr (std::is_same_v<T, Quat>) {
        out = detail::ReadQuat(v, ctx);
    } else if constexpr (std::is_same_v<T, Color>) {
        out = detail::ReadColor(v, ctx);
    } else if constexpr (IsVector<T>::value) {
        // Element by element onto the end, so a reader sees the elements before its own; reserved,
        // so the addresses fixups keep stay valid.
        detail::ExpectList(v, ctx);
        out.clear();
        out.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            FieldScope item(ctx, i);
            ReadValue(v[i], out.emplace_back(), ctx);
        }
    } else if constexpr (IsArray<T>::value) {
        if (!v.is_array() || v.size() != out.size())
            ctx.Fail("expected a list of " + std::to_string(out.size()));
        for (size_t i = 0; i < out.size(); ++i) {
            FieldScope item(ctx, i);
            ReadValue(v[i], out[i], ctx);
        }
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(out.Get())>;
        if (v.is_null()) {
            out.Reset();
            return;
        }
        std::string path = detail::ReadRefPath(v, ctx);
        ctx.AddFixup([&out, path](LoadContext& c) {
            SceneObject* object = detail::ResolveRef(path, c);
            if constexpr (std::is_same_v<Target, SceneObject>) {
                out = Ref<SceneObject>(object);
            } else {
                Target* component = object->GetComponent<Target>();
                if (!component) detail::FailNoComponent(path, std::type_index(typeid(Target)), c);
                out = Ref<Target>(component);
            }
        });
    } else if constexpr (IsSharedPtr<T>::value) {
        using Target = typename T::element_type;
        static_assert(std::is_base_of_v<Asset, Target>, "shared pointer fields hold assets");
        if (v.is_null()) {
            out.reset();
            return;
        }
        auto asset = detail::ReadAsset(v, ctx);
        out = std::dynamic_pointer_cast<Target>(asset);
        if (!out) ctx.Fail("asset '" + v.get<std::string>() + "' is not of the field's kind");
    } else {
        detail::ReadRecord(v, std::type_index(typeid(T)), &out, ctx);
    }
}

// A value read on its own, as a field of type T would be.
template <class T>
T ReadAs(const Json& v, LoadContext& ctx) {
    T out{};
    ReadValue(v, out, ctx);
    return out;
}

// A list whose elements are objects of the file rather than fields: each is named in messages by
// its place after the list's field ("states[1]"), or by its name once a record's field marked
// NamesObject() has read it ("states/Idle").
template <class T>
void ReadObjectList(const Json& v, std::vector<T>& out, LoadContext& ctx) {
    detail::ExpectList(v, ctx);
    ObjectListScope list(ctx, ctx.field);
    out.clear();
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        list.Enter(i);
        ReadValue(v[i], out.emplace_back(), ctx);
    }
}

// An asset written inline in another file (a controller state's clip): made as its registered
// type makes it and read like a record of a type with a noun.
template <class T>
std::shared_ptr<T> ReadInlineAsset(const Json& v, LoadContext& ctx) {
    return std::static_pointer_cast<T>(detail::ReadInlineAsset(v, std::type_index(typeid(T)), ctx));
}

// A name: a non-empty string.
std::string ReadName(const Json& v, LoadContext& ctx);
// A number of 0 or more (a time, a length).
float ReadNonNegative(const Json& v, LoadContext& ctx);

template <class T>
Json WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        std::string name = EnumNames::NameOf(std::type_index(typeid(T)), static_cast<long long>(value));
        if (!name.empty()) return name;
        return static_cast<long long>(value);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return Json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Vec4>) {
        return Json::array({value.x, value.y, value.z, value.w});
    } else if constexpr (std::is_same_v<T, Quat>) {
        Vec3 e = value.EulerAngles();
        return Json::array({e.x, e.y, e.z});
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        Json out = Json::array();
        for (const auto& item : value) out.push_back(WriteValue(item));
        return out;
    } else if constexpr (IsRef<T>::value) {
        auto* target = value.Get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<std::remove_pointer_t<decltype(target)>, SceneObject>) {
            return target->Path();
        } else {
            return target->GetSceneObject().Path();
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        if (!value) return nullptr;
        return value->ResourcePath();
    } else {
        return detail::WriteRecord(std::type_index(typeid(T)), &value);
    }
}

}  // namespace engine
