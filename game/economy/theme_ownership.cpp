/*
 * Keeps a player's themes in two stored settings and decides what a press in the shop does.
 * Nothing is cached: each question reads the store again, so a choice counts as soon as it is
 * written. PressTheme checks the position, asks IsOwned, then either wears the theme or owns, pays
 * and wears it, in that order, since WornID accepts only an owned theme.
 */
#include "game/economy/theme_ownership.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "game/core/offline_data.h"
#include "game/economy/meta_controller.h"
#include "game/economy/shop_data.h"

namespace {

constexpr std::string_view TAG = "[Shop]";

using Store = GeneralGame::OfflineData;

void RaiseChange(const ShopData& data, int id) {
    if (data.ChangeThemeEvent) data.ChangeThemeEvent->Raise(id);
}

// The whole text must be one number that fits an int: "3" passes, while "3a", " 3" and an empty
// text fail.
bool ParseInt(std::string_view text, int& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

std::vector<int> ThemeOwnership::OwnedIDs() {
    std::vector<int> ids;
    const std::string stored = Store::GetString(SHOP_OWNED, "");
    std::string_view rest = stored;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view token = rest.substr(0, comma);
        // For "1,3" the first pass takes "1" and leaves "3"; the second finds no comma, takes the
        // rest and ends the loop.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        int id = 0;
        if (ParseInt(token, id))
            ids.push_back(id);
        else
            engine::Log::Error(std::string(SHOP_OWNED) + " holds \"" + stored + "\": \"" +
                                   std::string(token) + "\" is not a theme ID; it is skipped",
                               TAG);
    }
    return ids;
}

bool ThemeOwnership::IsOwned(const ShopData& data, int id) {
    if (!data.listTheme.empty() && data.listTheme.front().ID == id) return true;
    const std::vector<int> owned = OwnedIDs();
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

int ThemeOwnership::WornID(const ShopData& data) {
    const int first = data.listTheme.empty() ? 0 : data.listTheme.front().ID;
    // A missing key just means that no theme was chosen yet, so it is no error.
    if (!Store::ContainsKey(SHOP_WORN)) return first;
    const int worn = Store::GetInt(SHOP_WORN, INT_MIN);
    // The list is checked as well as ownership, because a bought ID may name a theme the list no
    // longer holds.
    if (worn != INT_MIN && data.IndexOf(worn) >= 0 && IsOwned(data, worn)) return worn;
    engine::Log::Error(std::string(SHOP_WORN) + " names no owned theme of the shop; the first theme is worn",
                       TAG);
    return first;
}

// Appends without looking for a duplicate; PressTheme gets here only for a theme not yet owned.
void ThemeOwnership::Own(int id) {
    std::string stored = Store::GetString(SHOP_OWNED, "");
    if (!stored.empty()) stored += ',';
    stored += std::to_string(id);
    Store::SetString(SHOP_OWNED, stored);
}

void ThemeOwnership::Wear(const ShopData& data, int id) {
    // Stored before the event is raised, so a listener that asks for WornID gets the new theme.
    Store::SetInt(SHOP_WORN, id);
    engine::Trace::Emit("theme", {{"id", id}});
    RaiseChange(data, id);
}

ThemeOwnership::Press ThemeOwnership::PressTheme(const ShopData& data, int index) {
    if (index < 0 || static_cast<size_t>(index) >= data.listTheme.size()) return Press::NO_THEME;
    const int id = data.listTheme[static_cast<size_t>(index)].ID;
    if (IsOwned(data, id)) {
        Wear(data, id);
        return Press::WORN;
    }
    MetaController* meta = MetaController::Instance();
    if (!meta) return Press::NOT_ENOUGH_MONEY;
    if (!meta->IsEoughMoneyToUnlockNext()) {
        meta->NotEnoughMoney();
        return Press::NOT_ENOUGH_MONEY;
    }
    // Owned before it is paid for: a process killed in between keeps the theme, never the money lost.
    Own(id);
    const int price = meta->UnlockNext();
    engine::Trace::Emit("purchase", {{"id", id}, {"price", price}, {"money", meta->Money()}});
    Wear(data, id);
    return Press::BOUGHT;
}
