// Registration of a type with the registry:
//   Reflect<Spinner>("Spinner").Field("speed", &Spinner::speed).Method("OnClick", &Spinner::OnClick);
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/reflection.h"

namespace engine {

// Builds the registry entry for T through a chain of calls: the constructor adds the entry, and
// the later calls fill that same entry with readers, writers, callable methods and a check. What
// they store works on an untyped pointer that must hold the address of a T, which is what
// fromComponent and fromAsset produce from the engine's base pointer. Field and Method skip a name
// the entry already has, because a repeated registration gets the existing entry back.
template <class T>
class Reflect {
public:
    explicit Reflect(std::string name) {
        TypeInfo info;
        info.name = std::move(name);
        info.type = std::type_index(typeid(T));
        if constexpr (std::is_base_of_v<Component, T>) {
            info.kind = TypeKind::Component;
            // An abstract type gets no factory, since make_shared could not build it, but it can
            // still be registered and serve as a base.
            if constexpr (!std::is_abstract_v<T>) info.createComponent = [] { return std::make_shared<T>(); };
            // The cast yields the address of the T itself before the type is lost in void*; under
            // multiple inheritance that can differ from the Component address. An object that is
            // not a T gives null.
            info.fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        } else if constexpr (std::is_base_of_v<Asset, T>) {
            info.kind = TypeKind::Asset;
            if constexpr (!std::is_abstract_v<T>) info.createAsset = [] { return std::make_shared<T>(); };
            info.fromAsset = [](Asset* a) -> void* { return dynamic_cast<T*>(a); };
        } else {
            info.kind = TypeKind::Record;
        }
        // If T was registered before, this is the earlier entry and the new info is dropped.
        type = &TypeRegistry::Get().Add(std::move(info));
    }

    // Takes over the fields and methods of an already registered base class.
    template <class B>
    Reflect& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // B must be registered with its fields before this call. The lists are copied, so whatever
        // B gains later does not reach T.
        const TypeInfo* base = TypeRegistry::Get().Find(std::type_index(typeid(B)));
        // The first field stands for the whole base: if T has that name, nothing is copied. A base
        // without fields passes an empty name, which counts as absent, so its methods are still
        // taken.
        if (!base || AlreadyHas(base->fields.empty() ? std::string() : base->fields.front().name))
            return *this;
        for (const FieldInfo& f : base->fields) {
            type->fields.push_back({f.name,
                                    [read = f.read](void* o, const Json& v, LoadContext& c) {
                                        // The stored reader expects the address of a B but
                                        // receives that of a T. Going through T* lets the compiler
                                        // shift the pointer when B does not lie at the start of T;
                                        // a direct cast from void* would not.
                                        read(static_cast<B*>(static_cast<T*>(o)), v, c);
                                    },
                                    [write = f.write](const void* o) {
                                        return write(static_cast<const B*>(static_cast<const T*>(o)));
                                    }});
        }
        for (const MethodInfo& m : base->methods) {
            type->methods.push_back({m.name, [invoke = m.invoke](void* o, const MethodArg& a) {
                                         invoke(static_cast<B*>(static_cast<T*>(o)), a);
                                     }});
        }
        return *this;
    }

    template <class V>
    Reflect& Field(std::string name, V T::*member) {
        if (AlreadyHas(name)) return *this;
        type->fields.push_back(
            {std::move(name),
             [member](void* o, const Json& v, LoadContext& c) {
                 ReadValue(v, static_cast<T*>(o)->*member, c);
             },
             [member](const void* o) { return WriteValue(static_cast<const T*>(o)->*member); }});
        return *this;
    }

    // void(), void(int), void(float), void(bool), void(std::string) or void(const std::string&).
    template <class R, class... A>
    Reflect& Method(std::string name, R (T::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
        if (type->FindMethod(name)) return *this;
        type->methods.push_back({std::move(name), [method](void* o, const MethodArg& arg) {
                                     T* self = static_cast<T*>(o);
                                     // With one parameter the pack expands to a single ConvertArg
                                     // call. Decay turns const std::string& into std::string, and
                                     // that temporary lives until the method returns.
                                     if constexpr (sizeof...(A) == 0) {
                                         (self->*method)();
                                     } else {
                                         (self->*method)(ConvertArg<std::decay_t<A>...>(arg));
                                     }
                                 }});
        return *this;
    }

    // Data assets: a check run once every field of the file is read; fails through the context.
    Reflect& Validate(void (T::*check)(LoadContext&)) {
        // An entry holds one check, so a second call replaces the first.
        type->validate = [check](void* o, LoadContext& c) { (static_cast<T*>(o)->*check)(c); };
        return *this;
    }

private:
    bool AlreadyHas(const std::string& name) const { return !name.empty() && type->FindField(name); }

    // Converts without ever failing: a value that does not fit becomes the type's default. For an
    // int parameter, 2.7f gives 2, true gives 1 and a string gives 0; for a bool parameter, 3
    // gives true but a float gives false.
    template <class A>
    static A ConvertArg(const MethodArg& arg) {
        if constexpr (std::is_same_v<A, std::string>) {
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            return {};
        } else if constexpr (std::is_same_v<A, bool>) {
            if (auto* b = std::get_if<bool>(&arg)) return *b;
            if (auto* i = std::get_if<int>(&arg)) return *i != 0;
            return false;
        } else if constexpr (std::is_arithmetic_v<A> || std::is_enum_v<A>) {
            if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
            if (auto* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
            if (auto* b = std::get_if<bool>(&arg)) return static_cast<A>(*b ? 1 : 0);
            return A{};
        } else {
            // The condition depends on A, so it stops the build only when a method with such a
            // parameter is registered.
            static_assert(sizeof(A) == 0, "unsupported method argument type");
        }
    }

    TypeInfo* type;
};

}  // namespace engine
