#include "engine/anim/animatable_property.h"

#include <map>
#include <memory>

#include "engine/anim/internal/reflected_property.h"

namespace engine {

namespace {
// Owned one by one so the pointers clips keep stay valid when more are added.
std::map<std::string, std::unique_ptr<AnimatableProperty>, std::less<>>& Table() {
    static std::map<std::string, std::unique_ptr<AnimatableProperty>, std::less<>> table;
    return table;
}
}  // namespace

const AnimatableProperty& AnimatableProperties::Register(AnimatableProperty property) {
    auto& slot = Table()[property.name];
    if (slot) {
        *slot = std::move(property);
    } else {
        slot = std::make_unique<AnimatableProperty>(std::move(property));
    }
    return *slot;
}

const AnimatableProperty* AnimatableProperties::Find(std::string_view name) {
    auto it = Table().find(name);
    if (it != Table().end()) return it->second.get();
    // Made once from the type registry and kept, so later finds are a lookup.
    auto reflected = anim_format::ReflectedProperty(name);
    return reflected ? &Register(std::move(*reflected)) : nullptr;
}

std::vector<std::string> AnimatableProperties::Names() {
    std::vector<std::string> names;
    for (const auto& [name, property] : Table()) names.push_back(name);
    return names;
}

}  // namespace engine
