#include "game/ui/ui_layer.h"

#include <array>

#include "engine/core/field_codec.h"

namespace {

constexpr std::array<const char*, UI_LAYER_COUNT> NAMES = {"BACKGROUND", "FOREGROUND", "OVERLAY",
                                                           "LOGO_LAYER"};

}  // namespace

bool IsViewLayer(UILayer layer) {
    auto index = static_cast<int32_t>(layer);
    return index >= 0 && index < static_cast<int32_t>(UI_LAYER_COUNT);
}

const char* UILayerName(UILayer layer) {
    if (!IsViewLayer(layer)) return "UNKNOWN";
    return NAMES[static_cast<size_t>(layer)];
}

void RegisterUILayerNames() {
    engine::EnumNames::Register<UILayer>({{"BACKGROUND", UILayer::BACKGROUND},
                                          {"FOREGROUND", UILayer::FOREGROUND},
                                          {"OVERLAY", UILayer::OVERLAY},
                                          {"LOGO_LAYER", UILayer::LOGO_LAYER},
                                          {"COUNT", UILayer::COUNT}});
}
