// Small helpers for the clip and controller readers: they keep the load context's field path
// in step with the reader, so a failure names the exact place ("clip.curves[2].keys[0].value").
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/load_context.h"
#include "engine/core/reflection.h"

namespace engine::anim_format {

class FieldScope {
public:
    FieldScope(LoadContext& ctx, std::string_view key);  // appends ".key"
    FieldScope(LoadContext& ctx, size_t index);          // appends "[index]"
    ~FieldScope() { ctx.field = std::move(saved); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    LoadContext& ctx;
    std::string saved;
};

// Fails unless `v` is an object whose keys are all among `allowed`; `what` names it ("a state").
// With `namedPath`, an element with a good "name" is reported as namedPath + name ("states/Idle").
void ExpectObject(const Json& v, LoadContext& ctx, std::initializer_list<std::string_view> allowed,
                  std::string_view what, std::string_view namedPath = {});
void ExpectList(const Json& v, LoadContext& ctx);
// Reads every element of a list into `out`, each under its index in the field path.
template <class T, class Read>
void ReadEach(const Json& list, LoadContext& ctx, std::vector<T>& out, Read read) {
    ExpectList(list, ctx);
    out.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        FieldScope item(ctx, i);
        out.push_back(read(list[i], ctx));
    }
}

// The member `key` of an object, failing with the key named when it is missing.
const Json& Require(const Json& object, std::string_view key, LoadContext& ctx);
std::string ReadName(const Json& v, LoadContext& ctx);
bool ReadBool(const Json& v, LoadContext& ctx);
float ReadNonNegative(const Json& v, LoadContext& ctx);
// "a, b, c" for messages that list what would have been right.
std::string JoinNames(const std::vector<std::string>& names);
// A number as a person writes it: 0.75, 2, 1e-05.
std::string Number(float value);

}  // namespace engine::anim_format
