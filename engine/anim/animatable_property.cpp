#include "engine/anim/animatable_property.h"

#include <map>
#include <memory>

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
    return it == Table().end() ? nullptr : it->second.get();
}

std::vector<std::string> AnimatableProperties::Names() {
    std::vector<std::string> names;
    for (const auto& [name, property] : Table()) names.push_back(name);
    return names;
}

}  // namespace engine
