// Registration of data types whose fields need more than the core codec's field-for-field
// reading: readers that check a whole value, and checks that run once the whole file is read
// (LoadContext fixups), since JSON keys arrive in alphabetical order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/asset.h"
#include "engine/core/field_codec.h"
#include "engine/core/load_context.h"
#include "engine/core/reflection.h"

namespace engine {

template <class T>
class CustomType {
public:
    using Reader = std::function<void(T& object, const Json& value, LoadContext& ctx)>;
    using Writer = std::function<Json(const T& object)>;

    explicit CustomType(std::string name) {
        info.name = std::move(name);
        info.type = std::type_index(typeid(T));
        if constexpr (std::is_base_of_v<Asset, T>) {
            info.kind = TypeKind::Asset;
            info.createAsset = [] { return std::make_shared<T>(); };
            info.fromAsset = [](Asset* a) -> void* { return dynamic_cast<T*>(a); };
        } else {
            info.kind = TypeKind::Record;
        }
    }

    // Without a writer, the field is written by the record that holds this one (a key's value,
    // whose shape only its curve knows).
    CustomType& Field(std::string name, Reader read, Writer write) {
        FieldInfo field{std::move(name),
                        [read = std::move(read)](void* o, const Json& v, LoadContext& c) {
                            read(*static_cast<T*>(o), v, c);
                        },
                        nullptr};
        if (write) {
            field.write = [write = std::move(write)](const void* o) {
                return write(*static_cast<const T*>(o));
            };
        }
        info.fields.push_back(std::move(field));
        return *this;
    }

    // A member read and written by the core codec, then `after` (for checks once the file is read).
    template <class V>
    CustomType& Member(std::string name, V T::*member, Reader after = nullptr) {
        return Field(
            std::move(name),
            [member, after](T& o, const Json& v, LoadContext& c) {
                ReadValue(v, o.*member, c);
                if (after) after(o, v, c);
            },
            [member](const T& o) { return WriteValue(o.*member); });
    }

    // The last field added must be present (records read in field order).
    CustomType& Required() {
        info.fields.back().required = true;
        return *this;
    }

    // The last field added names the record when it is an element of a list of objects
    // (ReadObjectList): "states/Idle" once it is read, "states[1]" before.
    CustomType& NamesObject() {
        info.fields.back().namesObject = true;
        return *this;
    }

    // Records, and assets written inline in another file: read in field order and named in
    // messages by `noun` ("a curve").
    CustomType& Noun(std::string noun) {
        info.noun = std::move(noun);
        return *this;
    }

    // Records with a noun: a check of the object as written, run before any field is read, for
    // fields that exclude each other. Fails through the context.
    CustomType& CheckShape(std::function<void(const Json& value, LoadContext& ctx)> check) {
        info.checkShape = std::move(check);
        return *this;
    }

    // Data assets: makes each new object, for a starting state other than the default one.
    CustomType& Create(std::function<std::shared_ptr<T>()> make) {
        info.createAsset = [make = std::move(make)]() -> std::shared_ptr<Asset> { return make(); };
        return *this;
    }

    // Data assets: a check run once every field of the file is read; records: once the record's
    // fields are read. Fails through the context.
    CustomType& Validate(std::function<void(T& object, LoadContext& ctx)> check) {
        info.validate = [check = std::move(check)](void* o, LoadContext& c) {
            check(*static_cast<T*>(o), c);
        };
        return *this;
    }

    // Registering twice keeps the first registration.
    void Register() { TypeRegistry::Get().Add(std::move(info)); }

private:
    TypeInfo info;
};

}  // namespace engine
