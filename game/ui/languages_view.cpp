/*
 * Fills a two-column grid with one button per language and turns a press into a language switch.
 * InitButtons clones the template under Content and wires each clone to OnButtonPressed, which has
 * Localization load the language named by the pressed object. OnLanguageLoaded runs as that load's
 * callback, notifies listeners and pops the list. The object's name carries the language between
 * these steps, so it must stay equal to info.Name.
 */
#include "game/ui/languages_view.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/trace.h"
#include "engine/ui/label.h"
#include "game/core/event_listener.h"
#include "game/localization/localization.h"
#include "game/ui/ui_manager.h"

void LanguagesView::OnLoaded() {
    UIView::OnLoaded();
    InitButtons();
}

void LanguagesView::InitButtons() {
    Localization* localization = Localization::Instance();
    engine::RectTransform* parent = Content.Get();
    if (!localization || !languageData || !buttonTemplate || !parent) return;
    int index = 0;
    for (LanguageInfo& info : languageData->infos) {
        const bool isCurrent = info.Name == localization->CurrentLanguage();
        engine::SceneObject* object = engine::Instantiate(buttonTemplate, &parent->GetTransform());
        CustomizeButton* button = object ? object->GetComponent<CustomizeButton>() : nullptr;
        if (!button) continue;
        button->statusIcon = {info.languageSprite, info.languageSprite};
        object->SetName(info.Name);
        if (engine::Label* caption = object->GetComponentInChildren<engine::Label>())
            caption->SetText(info.Name);
        // The action looks the view up through a Ref at each press, so a press after the view is
        // gone does nothing.
        engine::Ref<LanguagesView> self(this);
        button->pressedAction = [self](CustomizeButton* pressed) {
            if (LanguagesView* view = self.Get()) view->OnButtonPressed(pressed);
        };
        button->SetEnable(isCurrent);
        // The index advances only for buttons that were made, so a skipped entry leaves no gap in
        // the grid.
        Place(*object, index++);
    }
}

void LanguagesView::Place(engine::SceneObject& button, int index) const {
    auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const int column = index % COLUMNS;
    const int row = index / COLUMNS;
    // Offsets count from the parent's top centre: index 3 is column 1, row 1, so x = 0.5 * 400 =
    // 200 and y = -1.5 * 135 = -202.5.
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->anchoredPosition = {(column - (COLUMNS - 1) * 0.5f) * CELL_WIDTH, -(row + 0.5f) * CELL_HEIGHT};
}

void LanguagesView::OnButtonPressed(CustomizeButton* button) {
    Localization* localization = Localization::Instance();
    if (onClick || !localization || !button || button->Enabled()) return;
    engine::Ref<LanguagesView> self(this);
    // The callback captures a copy of the name, so it does not depend on the button still
    // existing.
    const std::string language = button->GetSceneObject().Name();
    localization->LoadLanguage(language, false, [self, language] {
        if (LanguagesView* view = self.Get()) view->OnLanguageLoaded(language);
    });
}

void LanguagesView::OnLanguageLoaded(const std::string& language) {
    // The latch is set here and not at the press, so presses are refused only once a load has
    // reported back.
    onClick = true;
    if (engine::Trace::Enabled()) engine::Trace::Emit("setting", {{"key", "language"}, {"value", language}});
    if (EventListener* hub = EventListener::Instance()) hub->DispatchLanguageChanged();
    if (UIManager* views = UIManager::Instance())
        views->PopView(UILayer::FOREGROUND, [] { engine::Resources::UnloadUnusedAssets(); });
}

namespace GeneralGame {

void RegisterLanguagesViewTypes() {
    ReflectView<LanguagesView>("LanguagesView")
        .Field("languageData", &LanguagesView::languageData)
        .Field("buttonTemplate", &LanguagesView::buttonTemplate)
        .Field("Content", &LanguagesView::Content)
        .Method("InitButtons", &LanguagesView::InitButtons);
}

}  // namespace GeneralGame
