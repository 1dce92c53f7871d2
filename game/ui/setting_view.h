// The settings screen: music and sound switches, the language list, the chat group link, the
// build version, and the developer cheat keyed in Morse code on the two sound buttons.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/audio/sound_ids.h"
#include "game/platform/delegate.h"
#include "game/ui/ui_view.h"

class HUDView;

// Pushed from the HUD on FOREGROUND. Interactive from load until the first close or home press
// (onClick), after which close, home and language presses do nothing. The music button keys a
// dash ("1"), the effects button a dot ("0"); a letter is decoded one second after its first
// symbol, and letters must follow the facade's debug code in order (compared without case). The
// switches themselves belong to the sound system, which stores them at once. Trace: `setting`
// (`key`, `value`) for each switch, `cheat` when the code word is accepted.
class SettingView : public UIView {
public:
    static constexpr int ACTIVE = 0;
    static constexpr int DEACTIVE = 1;
    static constexpr float CHEAT_LETTER_TIME = 1.0f;
    static constexpr float CHEAT_RESET_TIME = 5.0f;
    static constexpr const char* LANGUAGES_VIEW = "UI/Views/LanguagesView";
    static constexpr const char* HOME_VIEW = "UI/Views/HomeView";
    static constexpr const char* CHEAT_TEXT = "Cheat Activated";

    engine::Ref<engine::Image> musicButton;
    engine::Ref<engine::Image> sfxButton;
    engine::Ref<engine::Label> txtMusic;
    engine::Ref<engine::Label> txtSfx;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // on, off
    engine::Ref<engine::Component> crossPromoButton;
    engine::Ref<engine::Image> languageImage;
    engine::Ref<engine::Label> debugInfo;
    float cheatSignalTimer = 0;
    std::string currentCheatSignal;
    std::string currentCheatWord;
    bool isDirty = false;
    engine::Ref<HUDView> hudView;
    bool onClick = false;

    // Dot-dash patterns ("0" dot, "1" dash) of a-z and 0-9; built on the first load.
    static const std::unordered_map<std::string, char>* MorseCodeMap() { return morseCodeMap.get(); }

    void OnLoaded() override;
    void OnClose() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnMusicButtonPressed();
    void OnSFXButtonPressed();
    void OnLanguageButtonPressed();
    void OnChatWithUsPressed();
    void OnHome();
    void OnTheme();
    void OnResetGame() {}

    void UpdateMusicState(bool enable);
    void UpdateSFXState(bool enable);
    void UpdateCrossPromoBtn();
    void UpdateDebugInfo();
    void UpdateLanguage() { isDirty = true; }
    void AddCheatSignal(char ch);

private:
    static inline std::unique_ptr<std::unordered_map<std::string, char>> morseCodeMap;

    static void BuildMorseCodeMap();
    Quillo::Delegate<> LanguageDelegate();
    void Unsubscribe();
    void FlipSwitch(SoundType type);
    void DecodeLetter();
    void EnterCheat();
};

namespace GeneralGame {
void RegisterSettingViewTypes();
}  // namespace GeneralGame
