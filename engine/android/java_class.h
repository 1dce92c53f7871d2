// A Java class by name: its static methods and fields, and new instances of it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/android/java_object.h"

namespace engine {

// The member templates share one path: wrap the arguments as JavaArg, send InvokeJava a
// description with the class object as its target, and take the answer out as the C++ type asked
// for.
class JavaClass {
public:
    // `className` in Java's spelling ("android.content.Intent", "a.b.Outer$Inner"). A class the VM
    // cannot find throws JavaException (java.lang.NoClassDefFoundError).
    explicit JavaClass(std::string_view className);

    template <class... A>
    JavaObject New(const A&... args) const;
    // R cannot be deduced from the arguments, so a caller names it to get a value; with the
    // default void, whatever the method returns is dropped.
    template <class R = void, class... A>
    R CallStatic(std::string_view method, const A&... args) const;
    template <class R>
    R GetStatic(std::string_view field) const;
    template <class V>
    void SetStatic(std::string_view field, const V& value) const;

    // The java.lang.Class object.
    const JavaObject& Object() const { return classObject; }
    const std::string& Name() const { return name; }

private:
    JavaObject classObject;
    std::string name;
};

template <class... A>
JavaObject JavaClass::New(const A&... args) const {
    // A named local, because the elements may be views into `args` and must stay alive until
    // InvokeJava returns.
    const std::array<JavaArg, sizeof...(A)> list{JavaArg(args)...};
    return detail::InvokeJava({detail::JavaMember::Constructor, classObject, {}, list, JavaType::Object})
        .template Take<JavaObject>();
}

template <class R, class... A>
R JavaClass::CallStatic(std::string_view method, const A&... args) const {
    const std::array<JavaArg, sizeof...(A)> list{JavaArg(args)...};
    return detail::InvokeJava({detail::JavaMember::StaticMethod, classObject, method, list, JavaTypeOf<R>()})
        .template Take<R>();
}

template <class R>
R JavaClass::GetStatic(std::string_view field) const {
    // JavaTypeOf rejects an unsupported R at compile time.
    return detail::InvokeJava({detail::JavaMember::StaticField, classObject, field, {}, JavaTypeOf<R>()})
        .template Take<R>();
}

template <class V>
void JavaClass::SetStatic(std::string_view field, const V& value) const {
    // A setter passes the new value as the single argument of the call.
    const std::array<JavaArg, 1> list{JavaArg(value)};
    detail::InvokeJava({detail::JavaMember::SetStaticField, classObject, field, list, JavaType::Void});
}

}  // namespace engine
