// A handle to a Java object, and calls and fields of it by name.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/android/java_arg.h"

namespace engine {

class JavaResult;

namespace detail {

enum class JavaMember { Method, StaticMethod, Constructor, Field, StaticField, SetField, SetStaticField };

struct JavaCall {
    JavaMember member;
    const JavaObject& target;  // the object, or the java.lang.Class of a static member
    std::string_view name;     // of the method or field; unused for a constructor
    std::span<const JavaArg> args;
    JavaType want;
};

// Resolves the member by name among the public members of the class (the most specific overload
// that takes the argument kinds), converts, calls, and turns a Java exception into JavaException.
JavaResult InvokeJava(const JavaCall& call);

}  // namespace detail

// Owns one JNI global reference and releases it when destroyed, so a handle made on the way of a
// call is released by scope, also when the call throws. An empty handle is Java's null.
// Calls go through the VM installed with JavaVm; the calling thread must be attached.
class JavaObject {
public:
    JavaObject() = default;
    ~JavaObject();
    JavaObject(const JavaObject& other);
    JavaObject& operator=(const JavaObject& other);
    JavaObject(JavaObject&& other) noexcept : ref(other.ref) { other.ref = nullptr; }
    JavaObject& operator=(JavaObject&& other) noexcept;

    bool IsNull() const { return ref == nullptr; }
    explicit operator bool() const { return ref != nullptr; }

    // The public method `method` that takes `args`; R is what the caller wants back (void drops
    // whatever the method returns).
    template <class R = void, class... A>
    R Call(std::string_view method, const A&... args) const;
    template <class R>
    R Get(std::string_view field) const;
    template <class V>
    void Set(std::string_view field, const V& value) const;

    // The name of the object's class ("android.content.Intent"); empty for null.
    std::string ClassName() const;

    // Handles held by every JavaObject alive now (one global reference each).
    static int LiveCount();

    // For the bridge's own code: takes a new global reference to a JNI `jobject`, which may be a
    // local reference the caller still frees.
    static JavaObject FromJni(void* object);
    void* Jni() const { return ref; }

private:
    void Release();

    void* ref = nullptr;
};

// A call's value, of the kind the caller asked for.
class JavaResult {
public:
    using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaObject,
                               std::vector<std::string>, std::vector<int32_t>>;
    Value value;

    template <class R>
    R Take() {
        if constexpr (!std::is_void_v<R>) return std::get<R>(std::move(value));
    }
};

template <class R, class... A>
R JavaObject::Call(std::string_view method, const A&... args) const {
    const std::array<JavaArg, sizeof...(A)> list{JavaArg(args)...};
    return detail::InvokeJava({detail::JavaMember::Method, *this, method, list, JavaTypeOf<R>()})
        .template Take<R>();
}

template <class R>
R JavaObject::Get(std::string_view field) const {
    return detail::InvokeJava({detail::JavaMember::Field, *this, field, {}, JavaTypeOf<R>()})
        .template Take<R>();
}

template <class V>
void JavaObject::Set(std::string_view field, const V& value) const {
    const std::array<JavaArg, 1> list{JavaArg(value)};
    detail::InvokeJava({detail::JavaMember::SetField, *this, field, list, JavaType::Void});
}

}  // namespace engine
