/*
 * Drives the settings screen and the hidden code entry that shares its sound buttons. OnLoaded
 * subscribes to language changes and brings the labels and sprites in line with the sound system;
 * OnClose and OnDestroy undo the subscription. Each sound press goes through FlipSwitch, which
 * both toggles the setting and records a symbol. Update turns the recorded symbols into letters,
 * and DecodeLetter checks them one by one against the debug code until EnterCheat runs. Language
 * changes only set isDirty, and LateUpdate does the redraw.
 */
#include "game/ui/setting_view.h"

#include <cctype>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "game/audio/sound_system.h"
#include "game/core/event_listener.h"
#include "game/core/game.h"
#include "game/core/game_system.h"
#include "game/localization/localization.h"
#include "game/platform/cross_promo.h"
#include "game/platform/game_application.h"
#include "game/platform/ui_feedback_type.h"
#include "game/ui/debug_view.h"
#include "game/ui/hud_view.h"
#include "game/ui/ui_manager.h"

namespace {

void PlayAccept(SoundIDs id) {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(id);
}

void ClickFeedback() {
    if (UIManager* views = UIManager::Instance()) views->OnClickButton();
}

void SetLabel(const engine::Ref<engine::Label>& label, const char* text) {
    if (engine::Label* live = label.Get()) live->SetText(text);
}

void TraceSetting(const char* key, bool value) {
    if (engine::Trace::Enabled()) engine::Trace::Emit("setting", {{"key", key}, {"value", value}});
}

}  // namespace

void SettingView::BuildMorseCodeMap() {
    static constexpr std::pair<const char*, char> codes[] = {
        {"01", 'a'},    {"1000", 'b'},  {"1010", 'c'},  {"100", 'd'},   {"0", 'e'},     {"0010", 'f'},
        {"110", 'g'},   {"0000", 'h'},  {"00", 'i'},    {"0111", 'j'},  {"101", 'k'},   {"0100", 'l'},
        {"11", 'm'},    {"10", 'n'},    {"111", 'o'},   {"0110", 'p'},  {"1101", 'q'},  {"010", 'r'},
        {"000", 's'},   {"1", 't'},     {"001", 'u'},   {"0001", 'v'},  {"011", 'w'},   {"1001", 'x'},
        {"1011", 'y'},  {"1100", 'z'},  {"11111", '0'}, {"01111", '1'}, {"00111", '2'}, {"00011", '3'},
        {"00001", '4'}, {"00000", '5'}, {"10000", '6'}, {"11000", '7'}, {"11100", '8'}, {"11110", '9'}};
    // The map is static, so one table serves every instance of the view; OnLoaded builds it only
    // when it is still null.
    morseCodeMap = std::make_unique<std::unordered_map<std::string, char>>();
    for (const auto& [pattern, letter] : codes) morseCodeMap->emplace(pattern, letter);
}

// Both += and -= get their delegate here, so the removal names the same object and method as the
// subscription.
Quillo::Delegate<> SettingView::LanguageDelegate() {
    return Quillo::Delegate<>::Bind<SettingView>(this, &SettingView::UpdateLanguage);
}

void SettingView::Unsubscribe() {
    // May run twice for one view, from OnClose and again from OnDestroy.
    if (EventListener* hub = EventListener::Instance()) hub->LanguageChangedEvents -= LanguageDelegate();
}

void SettingView::OnLoaded() {
    UIView::OnLoaded();
    // Makes LateUpdate draw the current language's picture without waiting for a change event.
    isDirty = true;
    if (EventListener* hub = EventListener::Instance()) hub->LanguageChangedEvents += LanguageDelegate();
    onClick = false;
    if (!morseCodeMap) BuildMorseCodeMap();
    // A half-entered code does not survive reopening the screen.
    currentCheatWord.clear();
    currentCheatSignal.clear();
    cheatSignalTimer = 0;
    if (SoundSystem* sound = SoundSystem::Instance()) {
        UpdateMusicState(sound->IsMusicEnable());
        UpdateSFXState(sound->IsSFXEnable());
    }
    UpdateCrossPromoBtn();
    UpdateDebugInfo();
}

void SettingView::OnClose() {
    // OnHome sets the same flag, so a close that follows a home press skips everything below,
    // including the HUD and close-button calls.
    if (onClick) return;
    onClick = true;
    UIView::OnClose();
    if (HUDView* hud = hudView.Get()) hud->OnCloseSetting();
    if (UIManager* views = UIManager::Instance()) views->OnCloseButton();
    Unsubscribe();
}

// A view popped by OnHome never passes OnClose; the hub must not keep calling it.
void SettingView::OnDestroy() {
    Unsubscribe();
    UIView::OnDestroy();
}

void SettingView::OnMusicButtonPressed() {
    FlipSwitch(SoundType::MUSIC);
}

void SettingView::OnSFXButtonPressed() {
    FlipSwitch(SoundType::SFX);
}

// The effects switch carries the ambience with it.
void SettingView::FlipSwitch(SoundType type) {
    const bool music = type == SoundType::MUSIC;
    // Recorded before the sound system is looked up, so code entry works even without one. Every
    // symbol also flips its switch, so a letter with an odd number of dashes leaves the music
    // toggled.
    AddCheatSignal(music ? '1' : '0');
    SoundSystem* sound = SoundSystem::Instance();
    if (!sound) return;
    // The new state is the opposite of what the sound system reports, not of what the button
    // shows; the button is then redrawn from it.
    const bool on = music ? !sound->IsMusicEnable() : !sound->IsSFXEnable();
    if (music) {
        sound->OnEnableMusic(on);
        UpdateMusicState(on);
    } else {
        sound->OnEnableSFX(on);
        sound->OnEnableAmb(on);
        UpdateSFXState(on);
    }
    sound->SaveSetting();
    TraceSetting(music ? "music" : "sfx", on);
    PlayAccept(SoundIDs::UI_ACCEPT);
}

void SettingView::OnLanguageButtonPressed() {
    if (onClick) return;
    ClickFeedback();
    if (UIManager* views = UIManager::Instance()) views->PushView(LANGUAGES_VIEW, UILayer::FOREGROUND);
}

void SettingView::OnChatWithUsPressed() {
    ClickFeedback();
    GeneralGame::GameSystem* system = GeneralGame::GameSystem::Instance();
    // The default link covers both a missing game system and one whose link is empty.
    const std::string link = system ? system->discordLink : std::string();
    engine::Application::OpenURL(link.empty() ? GeneralGame::GameSystem::DEFAULT_DISCORD_LINK : link);
}

void SettingView::OnHome() {
    if (onClick) return;
    onClick = true;
    ClickFeedback();
    if (UIManager* views = UIManager::Instance()) {
        // The home view is pushed from the pop's callback. The lambda captures nothing and fetches
        // the manager again, so it does not rely on this view still existing.
        views->PopView(this, [] {
            if (UIManager* manager = UIManager::Instance()) manager->PushView(HOME_VIEW, UILayer::FOREGROUND);
        });
    }
}

void SettingView::OnTheme() {
    ClickFeedback();
}

void SettingView::UpdateMusicState(bool enable) {
    // Sprites are indexed by ACTIVE and DEACTIVE, so the list must hold exactly two; with another
    // size the picture stays as it was and only the label changes.
    if (engine::Image* image = musicButton.Get(); image && sprites.size() == 2)
        image->SetSprite(sprites[enable ? ACTIVE : DEACTIVE]);
    SetLabel(txtMusic, enable ? "MUSIC: ON" : "MUSIC OFF");
}

void SettingView::UpdateSFXState(bool enable) {
    if (engine::Image* image = sfxButton.Get(); image && sprites.size() == 2)
        image->SetSprite(sprites[enable ? ACTIVE : DEACTIVE]);
    SetLabel(txtSfx, enable ? "SFX: ON" : "SFX OFF");
}

void SettingView::UpdateCrossPromoBtn() {
    if (Quillo::CrossPromo* promo = Quillo::CrossPromo::Instance())
        promo->UpdateButton(crossPromoButton.Get(), false);
}

void SettingView::UpdateDebugInfo() {
    Quillo::GameApplication* facade = Quillo::GameApplication::Instance();
    engine::Label* label = debugInfo.Get();
    if (!facade || !label) return;
    const Quillo::GameInfo info = facade->GetGameInfo();
    // Version 1.2 with build number 34 reads "v1.2(34)".
    label->SetText("v" + info.buildVersion + "(" + info.buildNumber + ")");
}

void SettingView::AddCheatSignal(char ch) {
    currentCheatSignal.push_back(ch);
    // Only the first symbol restarts the timer; later ones must fit into the same second.
    if (currentCheatSignal.size() == 1) {
        cheatSignalTimer = 0;
    } else if (currentCheatSignal.size() >= 6) {
        // No pattern in the table has more than five symbols, so a sixth drops the letter and the
        // word so far.
        currentCheatWord.clear();
        currentCheatSignal.clear();
        cheatSignalTimer = 0;
    }
}

void SettingView::Update() {
    if (currentCheatSignal.empty()) return;
    cheatSignalTimer += engine::Time::DeltaTime();
    // The letter ends when its second is up, not at a pause: presses at 0, 0.4 and 0.9 s form one
    // letter.
    if (cheatSignalTimer < CHEAT_LETTER_TIME) return;
    cheatSignalTimer = 0;
    DecodeLetter();
    // Cleared only after decoding, since DecodeLetter reads it; the empty string also stops the
    // timer until the next press.
    currentCheatSignal.clear();
}

// Extends the word by one letter and keeps it only while it is a prefix of the debug code. With
// the code "No", "10" gives 'n' and the word is kept, then "111" gives 'o' and completes it.
void SettingView::DecodeLetter() {
    const auto found = morseCodeMap->find(currentCheatSignal);
    if (found == morseCodeMap->end()) {
        currentCheatWord.clear();
        return;
    }
    currentCheatWord.push_back(found->second);
    Quillo::GameApplication* facade = Quillo::GameApplication::Instance();
    const std::string code = facade ? facade->GetDebugCode() : std::string();
    const size_t length = currentCheatWord.size();
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // The length test comes first, so the index stays inside the code. Without a facade the code
    // has no letters, so the first one already fails and the cheat cannot start. A wrong letter is
    // dropped too, not kept as the start of a new try.
    if (length > code.size() || lower(code[length - 1]) != found->second) {
        currentCheatWord.clear();
    } else if (length == code.size()) {
        EnterCheat();
    }
}

void SettingView::EnterCheat() {
    if (Quillo::GameApplication* facade = Quillo::GameApplication::Instance()) {
        facade->EnableDebugMode();
        facade->EnableDebugMode();
    }
    currentCheatWord.clear();
    // Replaces the version text that UpdateDebugInfo put in this label.
    SetLabel(debugInfo, CHEAT_TEXT);
    GeneralGame::GameSystem::TriggerHaptic(Quillo::UIFeedbackType::Success);
    PlayAccept(SoundIDs::SFX_SUCCESS);
    if (engine::Trace::Enabled()) engine::Trace::Emit("cheat");
    DebugView::Open(hudView.Get());
}

// Several language changes between two calls cost a single redraw.
void SettingView::LateUpdate() {
    if (!isDirty) return;
    Localization* localization = Localization::Instance();
    LanguageInfo* info = localization ? localization->CurrentLanguageInfo() : nullptr;
    // Leaves isDirty set while the language info is not available, so the next LateUpdate tries
    // again.
    if (!info) return;
    if (engine::Image* image = languageImage.Get()) {
        image->SetSprite(info->languageSprite);
        // Comes after SetSprite because the native size is that of the sprite just assigned.
        image->SetNativeSize();
    }
    isDirty = false;
}

namespace GeneralGame {

void RegisterSettingViewTypes() {
    ReflectView<SettingView>("SettingView")
        .Field("musicButton", &SettingView::musicButton)
        .Field("sfxButton", &SettingView::sfxButton)
        .Field("txtMusic", &SettingView::txtMusic)
        .Field("txtSfx", &SettingView::txtSfx)
        .Field("sprites", &SettingView::sprites)
        .Field("crossPromoButton", &SettingView::crossPromoButton)
        .Field("languageImage", &SettingView::languageImage)
        .Field("debugInfo", &SettingView::debugInfo)
        .Field("hudView", &SettingView::hudView)
        .Method("OnMusicButtonPressed", &SettingView::OnMusicButtonPressed)
        .Method("OnSFXButtonPressed", &SettingView::OnSFXButtonPressed)
        .Method("OnLanguageButtonPressed", &SettingView::OnLanguageButtonPressed)
        .Method("OnChatWithUsPressed", &SettingView::OnChatWithUsPressed)
        .Method("OnHome", &SettingView::OnHome)
        .Method("OnTheme", &SettingView::OnTheme)
        .Method("OnResetGame", &SettingView::OnResetGame)
        .Method("OnClose", &SettingView::OnClose);
}

}  // namespace GeneralGame
