// The themes a player owns and wears, kept in stored settings of their own, and the press of a
// theme in the shop that buys or wears it.
#pragma once

#include <string>
#include <vector>

class ShopData;

// "SHOP_OWNED" holds the IDs of the bought themes, comma-separated ("1,3"); the first theme of the
// list is owned without being bought. "SHOP_WORN" holds the worn theme's ID. A stored value that
// cannot be read is logged as an error and left as it is until the player's next choice replaces
// it; meanwhile the first theme is worn.
class ThemeOwnership {
public:
    static constexpr const char* SHOP_OWNED = "SHOP_OWNED";
    static constexpr const char* SHOP_WORN = "SHOP_WORN";

    enum class Press { WORN, BOUGHT, NOT_ENOUGH_MONEY, NO_THEME };

    // The theme at `index` of the list: worn at once when owned; otherwise bought at the unlock
    // price of the money controller (balance lowered, unlock count raised) and worn, or, when the
    // balance cannot pay, the out-of-money feedback and no change. A change raises the list's
    // ChangeThemeEvent. Trace: `purchase` (`id`, `price`, `money`) and `theme` (`id`).
    static Press PressTheme(const ShopData& data, int index);

    static bool IsOwned(const ShopData& data, int id);
    // The stored worn ID when it names a theme of the list, else the first theme's ID.
    static int WornID(const ShopData& data);

private:
    static std::vector<int> OwnedIDs();
    static void Own(int id);
    static void Wear(const ShopData& data, int id);
};
