// The developer screen: the engine console's log in a scroll view, a console toggle, a HUD
// toggle, and the way to the gesture board and back.
#pragma once

#include <string>

#include "engine/core/async_operation.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_input_field.h"
#include "game/ui/ui_view.h"

class HUDView;

// Pushed on LOGO_LAYER, above every screen, when the game is in debug mode (Open): at start-up
// when the service settings ask for it, or once the settings screen's code word is accepted. Its
// bar takes pointer events; everything else passes to the screens and the level beneath.
//
// From OnLoaded to OnUnloaded (or destruction) UpdateLog follows the engine console, which
// tells it once a frame when lines arrived. The panel starts hidden at every load.
//
// The gestures button unloads the level and hides the FOREGROUND screens, then loads the scene
// "Gestures" beside "game"; pressed again ("Back") it unloads that scene, shows the screens and
// loads the current level afresh. Presses while a scene still loads are ignored.
class DebugView : public UIView {
public:
    static constexpr const char* VIEW_PATH = "UI/Views/DebugView";
    static constexpr UILayer VIEW_LAYER = UILayer::LOGO_LAYER;
    static constexpr const char* GESTURES_SCENE = "Gestures";
    static constexpr const char* GESTURES_TEXT = "Gestures";
    static constexpr const char* BACK_TEXT = "Back";

    engine::Ref<engine::Label> logText;
    engine::Ref<engine::Label> lvName;
    engine::Ref<engine::TextInputField> commandInput;  // nothing reads it
    engine::Ref<engine::SceneObject> consolePanel;
    engine::Ref<engine::ScrollRect> logScrollRect;
    engine::Ref<HUDView> hud;
    std::string stringBuilder;  // reused for every rebuild of the log text
    bool showConsole = false;
    engine::Ref<engine::Label> gesturesText;

    // Pushes the view unless one is up already, and hands it the HUD.
    static void Open(HUDView* hudView);

    void OnLoaded() override;
    void OnUnloaded() override;
    void OnDestroy() override;

    void Init(HUDView* hudView);
    void UpdateLog();
    void ForceScrollLogToBottom();
    void ToggleConsole();
    void ToggleHUD();
    void ResetGame() {}
    void EnterCommand() {}
    void OnGestures();
    bool InGestures() const { return inGestures; }

private:
    void Subscribe();
    void Unsubscribe();
    void FitContentToLog();
    void EnterGestures();
    void LeaveGestures();

    int consoleListener = 0;
    bool inGestures = false;
    engine::AsyncOperationPtr sceneOperation;
};

namespace GeneralGame {
void RegisterDebugViewTypes();
}  // namespace GeneralGame
