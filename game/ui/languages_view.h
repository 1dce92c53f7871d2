// The language list opened from the settings screen: one flag button per language.
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/ui/rect_transform.h"
#include "game/localization/language_data.h"
#include "game/ui/customize_button.h"
#include "game/ui/ui_view.h"

// Builds its buttons at load in the data's order, in rows of COLUMNS from the top of Content; the
// current language's button is the enabled one and ignores presses. One successful choice loads
// the language, announces it on the event hub so open labels refresh, and closes the list.
// Trace: `setting` (`key` "language", `value` the code).
class LanguagesView : public UIView {
public:
    static constexpr int COLUMNS = 2;
    static constexpr float CELL_WIDTH = 400;
    static constexpr float CELL_HEIGHT = 135;

    std::shared_ptr<LanguageData> languageData;
    std::shared_ptr<engine::Template> buttonTemplate;
    engine::Ref<engine::RectTransform> Content;
    bool onClick = false;

    void OnLoaded() override;
    void InitButtons();
    void OnButtonPressed(CustomizeButton* button);

private:
    void Place(engine::SceneObject& button, int index) const;
    void OnLanguageLoaded(const std::string& language);
};

namespace GeneralGame {
void RegisterLanguagesViewTypes();
}  // namespace GeneralGame
