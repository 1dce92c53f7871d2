/*
 * Finds the worn theme and checks the theme list. The lookup goes from the stored ID through
 * IndexOf to an entry of listTheme; Validate insists on unique IDs, so the first match is the only
 * one.
 */
#include "game/economy/shop_data.h"

#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/load_context.h"
#include "game/economy/theme_ownership.h"

const ShopDataItem& ShopData::GetCurrentTheme() const {
    if (listTheme.empty()) throw std::out_of_range("ShopData has no theme in listTheme");
    const int index = IndexOf(ThemeOwnership::WornID(*this));
    // The result refers into listTheme, so it must not be kept across a change to the list.
    return listTheme.at(index < 0 ? 0 : static_cast<size_t>(index));
}

int ShopData::IndexOf(int id) const {
    for (size_t i = 0; i < listTheme.size(); ++i) {
        if (listTheme[i].ID == id) return static_cast<int>(i);
    }
    return -1;
}

// The stored choices name themes by ID, so two themes with one ID would be one theme to them.
void ShopData::Validate(engine::LoadContext& context) {
    context.field = "listTheme";
    if (listTheme.empty()) context.Fail("a shop needs at least one theme (the first is worn by default)");
    std::set<int> seen;
    for (size_t i = 0; i < listTheme.size(); ++i) {
        context.field = "listTheme[" + std::to_string(i) + "]";
        // insert reports false for an ID already seen: with IDs 1, 2, 1 the failure falls on
        // listTheme[2].
        if (!seen.insert(listTheme[i].ID).second)
            context.Fail("ID " + std::to_string(listTheme[i].ID) + " is used by two themes");
    }
}
