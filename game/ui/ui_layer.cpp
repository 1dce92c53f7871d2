/*
 * Tells whether a layer value can index per-layer arrays and gives layers their names. UILayerName
 * and the registration for data share one table, so a new layer needs an entry there.
 */
#include "game/ui/ui_layer.h"

#include "engine/core/field_codec.h"

namespace {

// COUNT is named for data that sizes by it; UILayerName never gives it.
constexpr engine::EnumName<UILayer> NAMES[] = {{"BACKGROUND", UILayer::BACKGROUND},
                                               {"FOREGROUND", UILayer::FOREGROUND},
                                               {"OVERLAY", UILayer::OVERLAY},
                                               {"LOGO_LAYER", UILayer::LOGO_LAYER},
                                               {"COUNT", UILayer::COUNT}};

}  // namespace

bool IsViewLayer(UILayer layer) {
    // The signed type matters: a negative value is refused instead of turning into a huge index.
    auto index = static_cast<int32_t>(layer);
    return index >= 0 && index < static_cast<int32_t>(UI_LAYER_COUNT);
}

const char* UILayerName(UILayer layer) {
    if (!IsViewLayer(layer)) return "UNKNOWN";
    return engine::NameIn(NAMES, layer, "UNKNOWN");
}

void RegisterUILayerNames() {
    engine::EnumNames::RegisterTable(NAMES);
}
