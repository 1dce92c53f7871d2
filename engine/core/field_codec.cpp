/*
 * Turns JSON into engine values and registered records back into JSON, guided by the field
 * descriptions in the type registry. The ReadValue template picks a reader here by C++ type; for a
 * record, ReadRecord finds its TypeInfo and ReadObject runs the field readers over the object. Bad
 * input ends in ctx.Fail, which must not return, as the code after each check relies on it having
 * passed. LoadContext carries the current field and object path through nested reads. Types and
 * enum names have to be registered before data using them is read.
 */
#include "engine/core/field_codec.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/core/engine.h"

namespace engine {

// Built on the first call, so a registration running during static initialisation finds the table
// constructed. Access to the map takes no lock.
std::map<std::type_index, std::map<std::string, long long>>& EnumNames::Table() {
    static std::map<std::type_index, std::map<std::string, long long>> table;
    return table;
}

// An unregistered type and an unknown name both give false and leave `value` alone. Names must
// match exactly, including case.
bool EnumNames::Lookup(std::type_index type, const std::string& name, long long& value) {
    auto t = Table().find(type);
    if (t == Table().end()) return false;
    auto it = t->second.find(name);
    if (it == t->second.end()) return false;
    value = it->second;
    return true;
}

// Scans the names in alphabetical order, so when "BACK" and "REAR" share a value, "BACK" is
// returned. The empty result for an unnamed value makes WriteValue write the number instead.
std::string EnumNames::NameOf(std::type_index type, long long value) {
    auto t = Table().find(type);
    if (t == Table().end()) return {};
    for (const auto& [name, v] : t->second)
        if (v == value) return name;
    return {};
}

namespace detail {

// Converting a number beyond the target type's range is undefined behaviour, so it is refused.
float ReadFloat(const Json& v, LoadContext& ctx) {
    if (!v.is_number()) ctx.Fail("expected a number, got " + v.dump());
    double d = v.get<double>();
    // Compared as a double, before narrowing: 1e39 is refused here because a float ends near
    // 3.4e38.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        ctx.Fail("number out of range: " + v.dump());
    return static_cast<float>(d);
}

long long ReadInteger(const Json& v, LoadContext& ctx) {
    // 2^63: every double below it in magnitude fits a long long.
    constexpr double LIMIT = 9223372036854775808.0;
    // Must come before the next test, because is_number_integer() is true for unsigned numbers too
    // and reading 18446744073709551615 as a long long would give -1.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > std::numeric_limits<long long>::max())
        ctx.Fail("whole number out of range: " + v.dump());
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // A whole number in float form is accepted, so 3.0 reads as 3. 1e19 is whole but too large
        // and gets the range message, while 2.5 falls through to the last one.
        if (std::floor(d) == d && std::fabs(d) < LIMIT) return static_cast<long long>(d);
        if (std::floor(d) == d) ctx.Fail("whole number out of range: " + v.dump());
    }
    ctx.Fail("expected a whole number, got " + v.dump());
}

// Only strings go through the name table; a number needs no registered name and is returned as
// ReadInteger gives it.
long long ReadEnum(const Json& v, std::type_index type, LoadContext& ctx) {
    if (v.is_string()) {
        long long value = 0;
        if (EnumNames::Lookup(type, v.get<std::string>(), value)) return value;
        ctx.Fail("unknown value " + v.dump());
    }
    return ReadInteger(v, ctx);
}

// Up to four numbers, kept in place: vectors and quaternions are read for every object of a scene.
struct Floats {
    std::array<float, 4> f{};
    size_t count = 0;
    float operator[](size_t i) const { return f[i]; }
};

// The size is checked before anything is stored, which keeps the writes inside the array as long
// as maxCount is at most 4.
static Floats ReadFloats(const Json& v, size_t minCount, size_t maxCount, LoadContext& ctx) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        ctx.Fail("expected a list of " + std::to_string(minCount) +
                 (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, got " +
                 v.dump());
    }
    Floats out;
    for (const auto& item : v) out.f[out.count++] = ReadFloat(item, ctx);
    return out;
}

Vec2 ReadVec2(const Json& v, LoadContext& ctx) {
    auto f = ReadFloats(v, 2, 2, ctx);
    return {f[0], f[1]};
}

Vec3 ReadVec3(const Json& v, LoadContext& ctx) {
    auto f = ReadFloats(v, 3, 3, ctx);
    return {f[0], f[1], f[2]};
}

Vec4 ReadVec4(const Json& v, LoadContext& ctx) {
    auto f = ReadFloats(v, 4, 4, ctx);
    return {f[0], f[1], f[2], f[3]};
}

Quat ReadQuat(const Json& v, LoadContext& ctx) {
    // Three numbers are Euler degrees; four are a quaternion x, y, z, w.
    auto f = ReadFloats(v, 3, 4, ctx);
    // WriteValue writes a rotation as three angles, so written data comes back through this
    // branch.
    if (f.count == 3) return Quat::Euler(f[0], f[1], f[2]);
    // Rounded input is rarely of unit length: 0.707, 0, 0, 0.707 has length of about 0.9998.
    return Quat{f[0], f[1], f[2], f[3]}.Normalized();
}

// Takes either case. The -1 for any other character has to be tested before the digits are
// combined.
static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ReadColor(const Json& v, LoadContext& ctx) {
    if (v.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            ctx.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\", got " + s);
        // Starting at 1 leaves alpha opaque when the text has only six digits.
        float c[4] = {1, 1, 1, 1};
        // `i` counts digits after the '#', two per channel. "#FF8000" gives FF = 255/255 = 1, 80 =
        // 128/255, about 0.502, and 00 = 0; with eight digits a fourth pass sets alpha.
        for (size_t i = 0; i + 1 < s.size() - 1; i += 2) {
            int hi = HexDigit(s[1 + i]), lo = HexDigit(s[2 + i]);
            if (hi < 0 || lo < 0) ctx.Fail("bad hex colour " + s);
            c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {c[0], c[1], c[2], c[3]};
    }
    // The list form takes the channels as they are, with no division by 255 and no clamping to
    // 0..1.
    auto f = ReadFloats(v, 3, 4, ctx);
    return {f[0], f[1], f[2], f.count == 4 ? f[3] : 1.0f};
}

static std::string KnownFields(const TypeInfo& info) {
    std::string out;
    for (const FieldInfo& f : info.fields) out.append(out.empty() ? "" : ", ").append(f.name);
    return out;
}

// What an element of a list of objects is called in messages: the value of its naming field,
// when that is a non-empty string; empty otherwise, and it keeps its place ("states[1]").
static std::string ElementName(const Json& v, const TypeInfo& info) {
    for (const FieldInfo& f : info.fields) {
        if (!f.namesObject) continue;
        auto it = v.find(f.name);
        // A naming field that is absent or not a string is passed over without failing, since the
        // name only serves messages.
        if (it != v.end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

// `list` is empty unless the object is a direct element of an object list, and then the path stays
// as it is. With list "states" and name "Idle" the path becomes "states/Idle".
static void NameElement(const Json& v, const TypeInfo& info, const std::string& list, LoadContext& ctx) {
    if (list.empty()) return;
    if (std::string name = ElementName(v, info); !name.empty()) ctx.objectPath = list + "/" + name;
}

static void RefuseUnknownFields(const Json& v, const TypeInfo& info, const std::string& list,
                                LoadContext& ctx) {
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (info.FindField(it.key())) continue;
        // The element goes by the name it gives, though that is not read yet.
        NameElement(v, info, list, ctx);
        // Entered before failing, so the context points at the unknown key rather than at the
        // whole object.
        FieldScope at(ctx, it.key());
        ctx.Fail("unknown field of " + info.noun + " (known: " + KnownFields(info) + ")");
    }
}

// Unknown keys are refused before any field is read; then the fields in their registered order.
static void ReadInFieldOrder(const Json& v, const TypeInfo& info, void* object, const std::string& list,
                             LoadContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected " + info.noun + " as an object {...}, got " + v.dump());
    RefuseUnknownFields(v, info, list, ctx);
    // Sees only the JSON, before any field of the object has been written.
    if (info.checkShape) info.checkShape(v, ctx);
    for (const FieldInfo& f : info.fields) {
        auto it = v.find(f.name);
        // Opened before the key is known to exist, so "missing" is reported against this field
        // too. An absent optional field keeps the value the object already had.
        FieldScope at(ctx, f.name);
        if (it != v.end()) {
            f.read(object, *it, ctx);
        } else if (f.required) {
            ctx.Fail("missing");
        }
        // Done after the read, so a failure in the naming field itself is still reported by place.
        // Fields registered before it are reported by place as well, later ones by name.
        if (f.namesObject && it != v.end()) NameElement(v, info, list, ctx);
    }
}

// Walks the keys of the JSON instead of the registered fields, so an absent field is not noticed
// and `required`, `checkShape` and `namesObject` play no part. Fields read before an unknown key
// is met have already been written.
static void ReadByKey(const Json& v, const TypeInfo& info, void* object, LoadContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected an object with the fields of " + info.name + ", got " + v.dump());
    for (auto it = v.begin(); it != v.end(); ++it) {
        const FieldInfo* f = info.FindField(it.key());
        FieldScope at(ctx, it.key());
        if (!f) ctx.Fail("unknown field of " + info.name);
        f->read(object, it.value(), ctx);
    }
}

void ExpectList(const Json& v, LoadContext& ctx) {
    if (!v.is_array()) ctx.Fail("expected a list [...], got " + v.dump());
}

void ReadRecord(const Json& v, std::type_index type, void* object, LoadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (!info || info->kind != TypeKind::Record) ctx.Fail("field type is not registered for data");
    ReadObject(v, *info, object, ctx);
}

void ReadObject(const Json& v, const TypeInfo& info, void* object, LoadContext& ctx) {
    // Only the element itself is named by its field, not the records inside it.
    const std::string list = std::exchange(ctx.elementOf, {});
    ReadingScope reading(ctx, info.type, object);
    // The noun selects the reader: types with one get the required, shape and naming rules, types
    // without one only have the keys present read.
    if (info.noun.empty()) {
        ReadByKey(v, info, object, ctx);
    } else {
        ReadInFieldOrder(v, info, object, list, ctx);
    }
    // Runs once all fields are in place and while `reading` is still open, so the validator has
    // the same enclosing object as the field readers.
    if (info.validate) info.validate(object, ctx);
}

std::shared_ptr<Asset> ReadInlineAsset(const Json& v, std::type_index type, LoadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (!info || info->kind != TypeKind::Asset || !info->createAsset)
        ctx.Fail("field type is not registered for data");
    std::shared_ptr<Asset> asset = info->createAsset();
    // Field readers take an untyped pointer to the registered type, which need not have the same
    // address as its Asset base; fromAsset makes the conversion.
    ReadObject(v, *info, info->fromAsset(asset.get()), ctx);
    return asset;
}

// An unregistered type gives an empty object instead of a failure, and fields without a write
// function are left out.
Json WriteRecord(std::type_index type, const void* object) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    Json out = Json::object();
    if (!info) return out;
    for (const FieldInfo& f : info->fields)
        if (f.write) out[f.name] = f.write(object);
    return out;
}

std::shared_ptr<Asset> ReadAsset(const Json& v, LoadContext& ctx) {
    if (!v.is_string()) ctx.Fail("expected a resource path, got " + v.dump());
    const std::string path = v.get<std::string>();
    std::shared_ptr<Asset> asset;
    // A DataError from loading the asset is reported again through this context, so the message
    // also tells which field asked for it. Other exceptions pass through.
    try {
        asset = Engine::Get().Resources().Load(path);
    } catch (const DataError& e) {
        ctx.Fail(std::string("asset '") + path + "' cannot be loaded: " + e.what());
    }
    if (!asset) ctx.Fail("no asset at resource path '" + path + "'");
    return asset;
}

// The reference points into `v` and lasts only as long as it does; ReadValue copies the path
// before keeping it for a fixup.
const std::string& ReadRefPath(const Json& v, LoadContext& ctx) {
    if (!v.is_string()) ctx.Fail("expected an object path, got " + v.dump());
    return v.get_ref<const std::string&>();
}

// Called from fixups rather than while the field is read, so a path can name an object that is
// created later in the load.
SceneObject* ResolveRef(const std::string& path, LoadContext& ctx) {
    SceneObject* object = ctx.Resolve(path);
    if (!object) ctx.Fail("no object at path '" + path + "'");
    return object;
}

void FailNoComponent(const std::string& path, std::type_index type, LoadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    // An unregistered type falls back to the implementation's own type name, which may be mangled.
    std::string name = info ? info->name : std::string(type.name());
    ctx.Fail("object '" + path + "' has no " + name + " component");
}

}  // namespace detail

std::string ReadName(const Json& v, LoadContext& ctx) {
    // The type is tested first because get_ref throws its own error on a value that is not a
    // string.
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        ctx.Fail("expected a non-empty name, got " + v.dump());
    return v.get<std::string>();
}

float ReadNonNegative(const Json& v, LoadContext& ctx) {
    float f = detail::ReadFloat(v, ctx);
    // Written as a negation so that NaN, for which every comparison is false, is refused as well.
    if (!(f >= 0.0f)) ctx.Fail("expected a number of 0 or more, got " + v.dump());
    return f;
}

}  // namespace engine
