// The four layers screens are stacked on, bottom to top.
#pragma once

#include <cstddef>
#include <cstdint>

enum class UILayer : int32_t {
    BACKGROUND = 0,
    FOREGROUND = 1,  // every screen the game pushes
    OVERLAY = 2,
    LOGO_LAYER = 3,
    COUNT = 4,  // number of layers, not a layer
};

inline constexpr size_t UI_LAYER_COUNT = static_cast<size_t>(UILayer::COUNT);

// True for BACKGROUND to LOGO_LAYER; COUNT and values outside the list hold no views.
bool IsViewLayer(UILayer layer);
// "FOREGROUND" for 1; "UNKNOWN" for anything that is not a layer.
const char* UILayerName(UILayer layer);
// Enumeration names for data ("layer": "FOREGROUND").
void RegisterUILayerNames();
