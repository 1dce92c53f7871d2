/*
 * Builds the row of theme buttons from the shop's list, then repaints them after a press.
 * BuildColumns fills the button list that ShowOwnership walks, so Awake runs them in that order.
 * Buttons carry a theme's position in the list, not its ID; a press goes from the button's
 * callback through OnThemePressed to ThemeOwnership, whose result picks the sound.
 */
#include "game/economy/shop_view.h"

#include "engine/core/scene_object.h"
#include "game/audio/sound_system.h"
#include "game/economy/character_dancing.h"
#include "game/economy/meta_controller.h"
#include "game/economy/shop_column_item.h"
#include "game/economy/theme_ownership.h"
#include "game/platform/utils.h"
#include "game/ui/ui_manager.h"

void ShopView::Awake() {
    UIView::Awake();
    if (engine::RectTransform* content = tfContent.Get())
        Quillo::Utils::RemoveAllChildren(&content->GetTransform(), false);
    BuildColumns();
    ShowOwnership();
}

void ShopView::BuildColumns() {
    engine::RectTransform* content = tfContent.Get();
    if (!shopData || !shopColumnTemplate || !content) return;
    ShopColumnItem* column = nullptr;
    int columns = 0;
    int slot = 0;
    for (size_t i = 0; i < shopData->listTheme.size(); ++i) {
        const ShopDataItem& theme = shopData->listTheme[i];
        const int id = static_cast<int>(i);
        // Slot is 0 only before the first theme, then 1 while a column has one theme and 2 once it
        // is full. Themes 0 to 4 meet slots 0, 1, 2, 1, 2, so 0, 2 and 4 open columns.
        if (slot == 0 || slot > 1) {
            engine::SceneObject* object = engine::Instantiate(shopColumnTemplate, &content->GetTransform());
            // A null column also drops the second theme of the pair, as the branch below needs it.
            column = object ? object->GetComponent<ShopColumnItem>() : nullptr;
            if (object) Place(*object, columns++);
            if (column) {
                column->OnSetupShop1(theme, id);
                AddButton(column->btnShop1.Get());
            }
        } else if (column) {
            column->OnSetupShop2(theme, id);
            AddButton(column->btnShop2.Get());
        }
        slot = slot < 2 ? slot + 1 : 1;
    }
    content->sizeDelta.x = static_cast<float>(columns) * COLUMN_WIDTH;
}

void ShopView::AddButton(BtnShopItem* button) {
    if (!button) return;
    // The callback holds a Ref and checks it at each press, so it does nothing once the view no
    // longer resolves.
    engine::Ref<ShopView> self(this);
    button->onPressed = [self](int index) {
        if (ShopView* view = self.Get()) view->OnThemePressed(index);
    };
    buttons.push_back(button);
}

void ShopView::Place(engine::SceneObject& column, int index) const {
    auto* rect = column.GetComponent<engine::RectTransform>();
    if (!rect) return;
    // With anchor and pivot at the middle of the left edge, the offset is the column's own left
    // side: index 2 starts at 560.
    rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
    rect->pivot = {0.0f, 0.5f};
    rect->anchoredPosition = {static_cast<float>(index) * COLUMN_WIDTH, 0.0f};
}

void ShopView::ShowOwnership() {
    if (!shopData) return;
    MetaController* meta = MetaController::Instance();
    // One price for every button: it follows the number of unlocks, not the theme.
    const int price = meta ? meta->GetCurrentPrice(meta->UnlockCount()) : 0;
    const int worn = ThemeOwnership::WornID(*shopData);
    for (const engine::Ref<BtnShopItem>& ref : buttons) {
        BtnShopItem* button = ref.Get();
        // The cast turns a negative position into a huge one, so one comparison covers both ends.
        if (!button || static_cast<size_t>(button->GetID()) >= shopData->listTheme.size()) continue;
        const int id = shopData->listTheme[static_cast<size_t>(button->GetID())].ID;
        button->ShowOwnership(ThemeOwnership::IsOwned(*shopData, id), id == worn, price);
    }
}

void ShopView::OnThemePressed(int index) {
    if (closed || !shopData) return;
    const ThemeOwnership::Press press = ThemeOwnership::PressTheme(*shopData, index);
    if (press == ThemeOwnership::Press::BOUGHT) {
        if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_RECEIVE_CASH);
    } else if (press == ThemeOwnership::Press::WORN) {
        if (UIManager* views = UIManager::Instance()) views->OnClickButton();
    }
    // A purchase can change the price on the other buttons and wearing moves the worn mark, so all
    // are repainted.
    ShowOwnership();
}

void ShopView::OnEnable() {
    if (CharacterDancing* showcase = CharacterDancing::Instance()) showcase->OnShop(true);
}

void ShopView::OnDisable() {
    if (CharacterDancing* showcase = CharacterDancing::Instance()) showcase->OnShop(false);
}

// Closed once: a second press would pop the HUD beneath.
void ShopView::OnClose() {
    if (closed) return;
    closed = true;
    UIView::OnClose();
    if (UIManager* views = UIManager::Instance()) views->OnCloseButton();
}

namespace GeneralGame {

void RegisterShopViewTypes() {
    ReflectView<ShopView>("ShopView")
        .Field("shopColumnTemplate", &ShopView::shopColumnTemplate)
        .Field("shopData", &ShopView::shopData)
        .Field("tfContent", &ShopView::tfContent)
        .Method("OnThemePressed", &ShopView::OnThemePressed);
}

}  // namespace GeneralGame
