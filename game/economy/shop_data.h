// The data asset of the character themes ({"type": "ShopData"}), and which one is worn.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/asset.h"
#include "game/economy/shop_data_item.h"
#include "game/platform/int_event.h"

namespace engine {
class LoadContext;
}

// ChangeThemeEvent is raised with the theme's ID when a press in the shop buys or wears a theme;
// the showcase character listens to it. The themes a player owns and wears are stored settings
// (ThemeOwnership).
class ShopData : public engine::Asset {
public:
    std::vector<ShopDataItem> listTheme;
    std::shared_ptr<Quillo::IntEvent> ChangeThemeEvent;  // may be absent

    // The worn theme; the first one when none is worn or the stored choice names no theme.
    // Throws std::out_of_range for an empty list (an error of the data asset).
    const ShopDataItem& GetCurrentTheme() const;
    // The index in listTheme of the theme with this ID, or -1.
    int IndexOf(int id) const;

    void Validate(engine::LoadContext& context);
};
