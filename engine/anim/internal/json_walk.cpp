/*
 * Keeps the error path in step with the JSON being read and offers small checked readers on top of
 * it. A FieldScope saves the whole path, extends it, and puts the copy back when it ends, so
 * scopes must end in reverse order of their creation, as local variables do.
 */
#include "engine/anim/internal/json_walk.h"

#include <sstream>

#include "engine/core/field_codec.h"

namespace engine::anim_format {

FieldScope::FieldScope(LoadContext& context, std::string_view key) : ctx(context), saved(context.field) {
    // The dot goes only between parts: "clip" and "curves" give "clip.curves", while an empty path
    // gives just "curves".
    if (!ctx.field.empty()) ctx.field += '.';
    ctx.field += key;
}

FieldScope::FieldScope(LoadContext& context, size_t index) : ctx(context), saved(context.field) {
    ctx.field.append("[").append(std::to_string(index)).append("]");
}

void ExpectObject(const Json& v, LoadContext& ctx, std::initializer_list<std::string_view> allowed,
                  std::string_view what, std::string_view namedPath) {
    if (!v.is_object()) ctx.Fail("expected " + std::string(what) + " as an object {...}, got " + v.dump());
    std::string savedPath = ctx.objectPath;
    // The name has not been checked yet, so only a non-empty string is used; anything else keeps
    // the outer object path.
    if (auto name = v.find("name"); !namedPath.empty() && name != v.end() && name->is_string() &&
                                    !name->get_ref<const std::string&>().empty()) {
        ctx.objectPath = std::string(namedPath) + name->get<std::string>();
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = false;
        for (std::string_view key : allowed) known = known || key == it.key();
        if (known) continue;
        FieldScope scope(ctx, it.key());
        ctx.Fail("unknown field of " + std::string(what) +
                 " (known: " + JoinNames(std::vector<std::string>(allowed.begin(), allowed.end())) + ")");
    }
    ctx.objectPath = std::move(savedPath);
}

void ExpectList(const Json& v, LoadContext& ctx) {
    if (!v.is_array()) ctx.Fail("expected a list [...], got " + v.dump());
}

const Json& Require(const Json& object, std::string_view key, LoadContext& ctx) {
    auto it = object.find(key);
    if (it != object.end()) return *it;
    FieldScope scope(ctx, key);
    // Nothing is returned after this, so Fail must not come back.
    ctx.Fail("missing");
}

std::string ReadName(const Json& v, LoadContext& ctx) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        ctx.Fail("expected a non-empty name, got " + v.dump());
    return v.get<std::string>();
}

bool ReadBool(const Json& v, LoadContext& ctx) {
    bool out = false;
    ReadValue(v, out, ctx);
    return out;
}

float ReadNonNegative(const Json& v, LoadContext& ctx) {
    float f = detail::ReadFloat(v, ctx);
    // Written as a negated >= so that NaN fails too; f < 0 would let it through.
    if (!(f >= 0.0f)) ctx.Fail("expected a number of 0 or more, got " + v.dump());
    return f;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out.append(", ");
        out.append(name);
    }
    return out;
}

std::string Number(float value) {
    std::ostringstream out;
    // The stream's default precision keeps six significant digits: 1234567 becomes 1.23457e+06, so
    // the text suits messages, not exact storage.
    out << value;
    return out.str();
}

}  // namespace engine::anim_format
