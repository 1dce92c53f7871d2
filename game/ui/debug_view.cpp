/*
 * Mirrors the engine console into a label and switches between the level and the gesture scene. A
 * console listener, held from load to unload, makes UpdateLog rebuild the text and scroll to its
 * end; the content is measured only while the panel is visible. The gestures button runs on two
 * members: inGestures says which way the next press goes, and sceneOperation holds back presses
 * until the last scene change is done.
 */
#include "game/ui/debug_view.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game.h"
#include "game/ui/hud_view.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr const char* LOG_COLOR = "FF0000";
constexpr float LOG_MARGIN = 20.0f;  // below the last line, so it does not touch the panel's edge

void SetLabel(const engine::Ref<engine::Label>& label, const char* text) {
    if (engine::Label* live = label.Get()) live->SetText(text);
}

// The HUD and every screen above it live under the FOREGROUND layer's parent.
void ShowScreens(bool shown) {
    UIManager* views = UIManager::Instance();
    engine::RectTransform* layer =
        views ? views->LayerTransforms[static_cast<size_t>(UILayer::FOREGROUND)].Get() : nullptr;
    if (layer) layer->GetSceneObject().SetActive(shown);
}

// A null operation counts as idle, so the first press goes through.
bool Busy(const engine::AsyncOperationPtr& operation) {
    return operation && !operation->IsDone();
}

}  // namespace

void DebugView::Open(HUDView* hudView) {
    UIManager* views = UIManager::Instance();
    if (!views || views->GetActiveView<DebugView>(VIEW_LAYER)) return;
    // The callback keeps a Ref instead of the raw pointer, so a HUD that is gone when it runs
    // arrives as null.
    engine::Ref<HUDView> handed(hudView);
    views->PushView(VIEW_PATH, VIEW_LAYER, [handed](UIView* view) {
        if (auto* debug = dynamic_cast<DebugView*>(view)) debug->Init(handed.Get());
    });
}

void DebugView::OnLoaded() {
    UIView::OnLoaded();
    showConsole = false;
    // Hidden before UpdateLog runs, so the first fill sets the text but skips the layout in
    // FitContentToLog.
    if (engine::SceneObject* panel = consolePanel.Get()) panel->SetActive(false);
    UpdateLog();
    Subscribe();
    SetLabel(lvName, "");
}

void DebugView::OnUnloaded() {
    Unsubscribe();
    UIView::OnUnloaded();
}

// A view destroyed with its canvas, never popped, must not be told of later lines.
void DebugView::OnDestroy() {
    Unsubscribe();
    UIView::OnDestroy();
}

void DebugView::Subscribe() {
    // Zero means no listener. A repeated call keeps the existing one, so each console change
    // rebuilds the text once.
    if (consoleListener != 0) return;
    engine::Ref<DebugView> self(this);
    consoleListener = engine::Engine::Get().Console().Subscribe([self] {
        if (DebugView* live = self.Get()) live->UpdateLog();
    });
}

void DebugView::Unsubscribe() {
    if (consoleListener == 0) return;
    // The engine may be gone before the view is destroyed. The id is cleared either way, so
    // OnDestroy after OnUnloaded finds nothing left to do.
    if (engine::Engine::Exists()) engine::Engine::Get().Console().Unsubscribe(consoleListener);
    consoleListener = 0;
}

void DebugView::Init(HUDView* hudView) {
    hud = hudView;
}

void DebugView::UpdateLog() {
    // The text is rebuilt from the console's first line to its last instead of being appended to,
    // so it shows exactly what the console holds now.
    stringBuilder.clear();
    const engine::LogConsole& console = engine::Engine::Get().Console();
    for (size_t i = 0; i < console.Count(); ++i) {
        stringBuilder.append("<color=#").append(LOG_COLOR).append(">");
        stringBuilder.append(console.At(i).message).append("</color>\n");
    }
    if (engine::Label* label = logText.Get()) label->SetText(stringBuilder);
    ForceScrollLogToBottom();
}

void DebugView::ForceScrollLogToBottom() {
    engine::ScrollRect* scroll = logScrollRect.Get();
    if (!scroll) return;
    // Fitted first, because the scroll position is relative to the content's height and the bottom
    // moves when the content grows.
    FitContentToLog();
    scroll->SetVerticalNormalizedPosition(0);
    scroll->velocity = {0, 1000};
}

// The content grows with the text so the scroll view can reach its last line. Laid out only
// while the panel shows: the show toggle scrolls, and fits it then.
void DebugView::FitContentToLog() {
    engine::SceneObject* panel = consolePanel.Get();
    engine::ScrollRect* scroll = logScrollRect.Get();
    engine::Label* label = logText.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!panel || !panel->ActiveInHierarchy() || !label || !content) return;
    const float viewHeight = content->ParentRect().height;
    // Never smaller than the parent's height: in a parent 600 high, text 250 high gives max(270,
    // 600) = 600, and text 900 high gives 920.
    content->SetSizeWithCurrentAnchors(1, std::max(label->Layout().size.y + LOG_MARGIN, viewHeight));
}

void DebugView::ToggleConsole() {
    showConsole = !showConsole;
    // Has to come before the scroll below, since FitContentToLog gives up while the panel is
    // inactive.
    if (engine::SceneObject* panel = consolePanel.Get()) panel->SetActive(showConsole);
    if (showConsole) ForceScrollLogToBottom();
}

void DebugView::ToggleHUD() {
    if (HUDView* live = hud.Get()) live->ToggleVisibility();
}

void DebugView::OnGestures() {
    // Covers unloading as well as loading, as sceneOperation holds whichever was started last.
    if (Busy(sceneOperation)) return;
    if (inGestures) {
        LeaveGestures();
    } else {
        EnterGestures();
    }
}

void DebugView::EnterGestures() {
    engine::AsyncOperationPtr load =
        engine::SceneManager::Get().LoadSceneAsync(GESTURES_SCENE, engine::LoadSceneMode::Additive);
    // Tested before anything changes, so a failed load leaves the level, the screens and the
    // button text alone, and the next press tries again.
    if (!load || load->Failed()) return;  // not in the build: logged by the scene manager
    sceneOperation = load;
    inGestures = true;
    if (Game* game = Game::Instance()) game->UnloadLevel(false);
    ShowScreens(false);
    SetLabel(gesturesText, BACK_TEXT);
}

void DebugView::LeaveGestures() {
    // The level is reset below without waiting for this unload to end; only the next press of the
    // button waits for it.
    sceneOperation = engine::SceneManager::Get().UnloadSceneAsync(GESTURES_SCENE);
    inGestures = false;
    ShowScreens(true);
    if (Game* game = Game::Instance()) game->ResetLevel(true, false);
    SetLabel(gesturesText, GESTURES_TEXT);
}

namespace GeneralGame {

// The hud field is not registered, because Init sets it after the view is pushed.
void RegisterDebugViewTypes() {
    ReflectView<DebugView>("DebugView")
        .Field("logText", &DebugView::logText)
        .Field("lvName", &DebugView::lvName)
        .Field("commandInput", &DebugView::commandInput)
        .Field("consolePanel", &DebugView::consolePanel)
        .Field("logScrollRect", &DebugView::logScrollRect)
        .Field("gesturesText", &DebugView::gesturesText)
        .Method("ToggleConsole", &DebugView::ToggleConsole)
        .Method("ToggleHUD", &DebugView::ToggleHUD)
        .Method("ResetGame", &DebugView::ResetGame)
        .Method("EnterCommand", &DebugView::EnterCommand)
        .Method("OnGestures", &DebugView::OnGestures);
}

}  // namespace GeneralGame
