/*
 * Runs levels one after another with coroutines around a single state value. The per-frame methods
 * reach the level only in RUN, so a load stops them by setting LOADING and detaching the level. A
 * win or loss moves RUN to RESULT, and NotifyEndResult then leads to NextLevel, which starts a
 * preload and pushes the result screen. The preload waits for the player's claim, loads the new
 * scene beside the old one, removes the old level and begins the new one.
 */
#include "game/core/game.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "game/audio/sound_system.h"
#include "game/core/game_system.h"
#include "game/level/base_level.h"
#include "game/platform/game_application.h"
#include "game/runner/level.h"
#include "game/ui/debug_view.h"
#include "game/ui/hud_view.h"
#include "game/ui/result_view.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_view.h"

namespace {

Quillo::GameApplication* Facade() {
    return Quillo::GameApplication::Instance();
}

void PlaySound(SoundIDs id) {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(id);
}

// Code that waits across frames keeps a scene's handle and looks the scene up again here, since a
// pointer could be stale by then. Null means that no loaded scene has the handle.
engine::Scene* FindScene(uint64_t handle) {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    for (size_t i = 0; i < scenes.SceneCount(); ++i) {
        if (engine::Scene* scene = scenes.SceneAt(i); scene && scene->Handle() == handle) return scene;
    }
    return nullptr;
}

// The loaded scene holding the level; 0 when there is none.
uint64_t SceneHandleOf(const engine::Ref<Base::Level>& level) {
    const Base::Level* live = level.Get();
    const engine::Scene* scene = live ? live->GetSceneObject().GetScene() : nullptr;
    return scene ? scene->Handle() : 0;
}

}  // namespace

const char* Game::StateName(State value) {
    switch (value) {
        case State::IDLE:
            return "IDLE";
        case State::LOADING:
            return "LOADING";
        case State::RUN:
            return "RUN";
        case State::RESULT:
            return "RESULT";
        case State::SHOP:
            return "SHOP";
    }
    return "UNKNOWN";
}

bool Game::HasTutorial() const {
    const Base::Level* live = level.Get();
    return live && live->HasTutorial();
}

bool Game::HasLevelList() const {
    Quillo::GameApplication* facade = Facade();
    return facade && facade->GetLevelList().has_value();
}

void Game::Awake() {
    instance = this;
    pauseCount = 0;
    gameSpeed = 1;
}

void Game::OnDestroy() {
    UnregisterRewardedAds();
}

void Game::Update() {
    if (state != State::RUN) return;
    if (Base::Level* live = level.Get()) {
        // Also kept in the field, which therefore holds the step of the last level tick and does
        // not change outside RUN.
        deltaTime = engine::Time::DeltaTime();
        live->UpdateLevel(deltaTime);
    }
}

void Game::FixedUpdate() {
    if (state != State::RUN) return;
    if (Base::Level* live = level.Get()) live->FixedUpdateLevel(engine::Time::FixedDeltaTime());
}

void Game::LateUpdate() {
    if (state != State::RUN) return;
    if (Base::Level* live = level.Get()) live->LateUpdateLevel(engine::Time::DeltaTime());
}

engine::Routine Game::OnDelayLoadDefaulScene() {
    // Arguments go into locals first: GCC 12 destroys some temporaries of a co_await expression twice.
    Quillo::GameApplication* facade = Facade();
    // Without a facade the name is empty and the load still runs; LoadLevelRoutine takes
    // DEFAULT_LEVEL_SCENE when the name leads to no known scene.
    const std::string name = facade ? facade->GetLevelName() : std::string();
    co_await LoadLevelRoutine(name, false, false);
}

engine::Routine Game::StartUp() {
    ShowHUD();
    UIManager* manager = UIManager::Instance();
    if (!manager) {
        engine::Log::Error("StartUp: there is no view manager to show the HUD");
        co_return;
    }
    co_await manager->WaitForReady();
    // Ends only once OnHUDLoaded has stored a HUDView, so the view at HUD_VIEW must be of that
    // type.
    co_await engine::WaitUntil([this] { return static_cast<bool>(hud); });
    // The manager is fetched anew because it may have gone during the waits above.
    if (UIManager* still = UIManager::Instance()) co_await still->WaitForReady();
}

void Game::ShowHUD() {
    PushView(HUD_VIEW, &Game::OnHUDLoaded);
}

void Game::PushView(const char* path, void (Game::*loaded)(UIView*)) {
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    // The view can arrive after this controller is destroyed, so the callback holds a Ref and
    // tests it rather than capturing the bare pointer.
    engine::Ref<Game> self(this);
    manager->PushView(path, UILayer::FOREGROUND, [self, loaded](UIView* view) {
        if (Game* game = self.Get()) (game->*loaded)(view);
    });
}

void Game::OnHUDLoaded(UIView* view) {
    // The cast gives null for a view of another type, which leaves hud empty; the other methods
    // test it before each use.
    hud = dynamic_cast<HUDView*>(view);
    if (HUDView* live = hud.Get()) live->game = this;
    // Debug mode from the start (the service settings): the developer screen comes with the HUD.
    GeneralGame::GameSystem* system = GeneralGame::GameSystem::Instance();
    if (hud && system && system->IsCheatActive()) DebugView::Open(hud.Get());
}

void Game::LoadLevel(bool isRefresh, bool isPreload) {
    // An id of 0 means that no guarded load is pending. LoadLevelRoutine clears the id at its very
    // end, and the running test covers a routine that stopped before getting there.
    if (loadLevelRoutine != 0 && IsRoutineRunning(loadLevelRoutine)) return;
    Quillo::GameApplication* facade = Facade();
    if (!facade) return;
    StartLoad(facade->GetLevelName(), isRefresh, isPreload, true);
}

void Game::StartLoad(const std::string& name, bool isRefresh, bool isPreload, bool guarded) {
    engine::RoutineId id = StartRoutine(LoadLevelRoutine(name, isRefresh, isPreload));
    // Only a guarded load leaves its id behind, and that id is what makes LoadLevel refuse a
    // second one.
    if (guarded) loadLevelRoutine = id;
}

void Game::BeginLevel() {
    LoadLevel(false, false);
}

void Game::ResetLevel(bool force, bool isPreload) {
    if (!force && state != State::RUN) return;
    if (HasLevelList()) {
        LoadLevel(true, isPreload);
        return;
    }
    // Without a level list the scene's own name serves as the level name. With no level attached
    // there is no scene to name, and nothing is loaded.
    Base::Level* live = level.Get();
    engine::Scene* scene = live ? live->GetSceneObject().GetScene() : nullptr;
    if (scene) StartLoad(scene->Name(), true, isPreload, false);
}

void Game::UnloadLevel(bool isRefresh) {
    StartRoutine(UnloadLevelRoutine(isRefresh));
}

// The order matters: the ad flag is fresh and the level attached before Init can call back, and
// the HUD is cleared and bound before BeginLevel, so what the level reports at its start is not
// wiped. A null level only detaches the current one.
void Game::InitLevel(Base::Level* newLevel, bool isRefresh) {
    CheckRewardedAds();
    level = newLevel;
    if (!newLevel) return;
    newLevel->Init(this);
    if (HUDView* live = hud.Get()) {
        live->ClearProgress();
        live->SetupLevel(newLevel);
    }
    newLevel->BeginLevel(isRefresh);
    GeneralGame::GameSystem::Instance()->StartLevel();
}

void Game::UninitLevel(Base::Level* oldLevel, bool isRefresh) {
    if (oldLevel) oldLevel->EndLevel(isRefresh);
}

void Game::TriggerTutorial() {
    if (Base::Level* live = level.Get()) live->TriggerTutorial();
}

// The RUN test lets only the first result of a level count, as SetState leaves RUN. hasWon is set
// first because SetState reads it for the trace, the sound and the icon.
void Game::SetWin() {
    if (state != State::RUN) return;
    hasWon = true;
    SetState(State::RESULT);
}

void Game::SetLose() {
    if (state != State::RUN) return;
    hasWon = false;
    SetState(State::RESULT);
}

void Game::SetState(State newState) {
    // Setting the same state again does nothing, so one result is not counted or announced twice.
    if (newState == state) return;
    SetStateDirect(newState);
    if (newState != State::RESULT) return;
    ++levelResultCount;
    // MoneyInLevel gives -1 for a level that collects no money; the trace shows that as 0.
    engine::Trace::Emit("level_result", {{"win", hasWon}, {"money", std::max(0, MoneyInLevel(level.Get()))}});
    if (hasWon) {
        PlaySound(SoundIDs::WIN);
        GeneralGame::GameSystem::Instance()->CompletedLevel();
    } else {
        PlaySound(SoundIDs::LOSE);
    }
    // The HUD's result icon calls NotifyEndResult back at its end.
    if (HUDView* live = hud.Get())
        live->ShowResultIcon(hasWon);
    else
        NotifyEndResult();
}

// Sets and traces the state without the result handling of SetState, and traces even when the
// value is unchanged. The load and unload routines use it.
void Game::SetStateDirect(State newState) {
    state = newState;
    engine::Trace::Emit("game_state", {{"state", StateName(newState)}});
}

// The cast also gives null for a null level, so having no level reads as -1 too.
int Game::MoneyInLevel(const Base::Level* from) {
    // Only the runner level collects money.
    auto* runner = dynamic_cast<const Drizzle::Level*>(from);
    return runner ? runner->MoneyInLevel() : -1;
}

void Game::NotifyEndResult() {
    // A call that comes after the state has left RESULT is ignored, so it cannot start another
    // level change.
    if (state != State::RESULT) return;
    NextLevel(hasWon);
}

// The claim flag is cleared before the preload starts, so an earlier claim cannot release it. On a
// win the facade advances before ResetLevel, because LoadLevel reads the level name from it.
// Without a level list the same scene is played again, even after a win.
void Game::NextLevel(bool isWin) {
    isPreloadPlayNext = false;
    if (isWin && HasLevelList()) GeneralGame::GameSystem::Instance()->NextLevel();
    // Force is needed because the state is RESULT here, which ResetLevel would otherwise refuse.
    ResetLevel(true, true);
    engine::Ref<Game> self(this);
    if (UIManager* manager = UIManager::Instance())
        manager->PushView(RESULT_VIEW, UILayer::FOREGROUND, [self, isWin](UIView* view) {
            if (Game* game = self.Get()) game->OnResultViewLoaded(view, isWin);
        });
}

void Game::OnResultViewLoaded(UIView* view, bool isWin) {
    // Storing the view also releases the preload, which polls resultView before it shows the
    // money.
    resultView = dynamic_cast<ResultView*>(view);
    ResultView* live = resultView.Get();
    if (!live) return;
    live->game = this;
    live->SetWinLose(isWin);
}

void Game::OnMoveToNextLevel() {
    isPreloadPlayNext = true;
}

void Game::OnUpdateWater(float per, float perLevel) {
    if (HUDView* live = hud.Get()) live->OnUpdateWater(per, perLevel);
}

void Game::OnStartPlay(bool isStart) {
    if (HUDView* live = hud.Get()) live->OnStartPlay(isStart);
}

void Game::OnShowMultiple(float /*mul*/) {
}

void Game::CheckRewardedAds() {
    Quillo::GameApplication* facade = Facade();
    // Debug mode counts as having an ad ready. The flag is a snapshot taken as each level is set
    // up; OnRewardedVideoLoadedBase can raise it later.
    hasRewardedAds = facade && (facade->IsRewardedVideoReady() || facade->IsDebugMode());
}

void Game::RegisterRewardedAds() {
    if (Quillo::GameApplication* facade = Facade())
        facade->RegisterRewardedLoadedCallback(
            Quillo::Delegate<>::Bind(this, &Game::OnRewardedVideoLoadedBase));
}

// Bind makes a new delegate, so removal depends on naming the same object and method as
// RegisterRewardedAds. Called from OnDestroy, it keeps the facade from calling a destroyed
// controller.
void Game::UnregisterRewardedAds() {
    if (Quillo::GameApplication* facade = Facade())
        facade->UnregisterRewardedLoadedCallback(
            Quillo::Delegate<>::Bind(this, &Game::OnRewardedVideoLoadedBase));
}

void Game::OnRewardedVideoLoadedBase() {
    // Set before the event, so a listener that asks HasRewardedAds already gets true. The event is
    // tested because calling an empty std::function throws.
    hasRewardedAds = true;
    if (RewardedVideoReadyEvent) RewardedVideoReadyEvent();
}

void Game::PauseGame() {
    if (pauseCount++ == 0) engine::Time::SetTimeScale(0);
}

// After two pauses the first resume takes the count from 2 to 1 and returns; the second reaches 0
// and restores the speed. A resume without a pause reaches -1, and the reset to 0 keeps the next
// PauseGame able to stop time.
void Game::ResumeGame() {
    if (--pauseCount > 0) return;
    engine::Time::SetTimeScale(gameSpeed);
    pauseCount = 0;
}

void Game::GoHome(bool force) {
    // Unlike the state test below, this one holds even with force: a second request during the
    // fade is dropped.
    if (homeViewRoutine != 0 && IsRoutineRunning(homeViewRoutine)) return;
    if (!force && state != State::RUN) return;
    homeViewRoutine = StartRoutine(HomeRoutine());
}

engine::Routine Game::HomeRoutine() {
    if (UIManager* manager = UIManager::Instance()) co_await manager->FadeOut();
    // Fetched again, since the manager may have gone during the fade.
    if (UIManager* manager = UIManager::Instance()) manager->PushView(HOME_VIEW, UILayer::FOREGROUND);
    homeViewRoutine = 0;
}

Base::Level* Game::FindLevel() const {
    return engine::SceneManager::Get().FindObjectOfType<Base::Level>();
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
engine::Routine Game::LoadLevelRoutine(std::string name, bool isRefresh, bool isPreload) {
    // No more ticks for the old level.
    engine::Log::Info("=====Load level: " + name);
    SetStateDirect(State::LOADING);
    engine::Ref<Base::Level> oldLevel = level;
    // Read now, while the old level surely still has its scene; the result screen shows it later,
    // after a wait. A value of -1 leaves the screen's money untouched.
    const int oldLevelMoney = MoneyInLevel(oldLevel.Get());
    level = nullptr;

    // The scene that plays the name.
    std::string sceneName;
    std::shared_ptr<engine::TextAsset> data;
    GeneralGame::GameSystem* system = GeneralGame::GameSystem::Instance();
    system->GetLevelData(name, sceneName, data);
    if (!system->HasScene(sceneName)) sceneName = DEFAULT_LEVEL_SCENE;

    // Behind the result screen, until the player claims.
    if (isPreload) {
        // The result screen is pushed only after this routine is started, so its arrival has to be
        // awaited.
        co_await engine::WaitUntil([this] { return static_cast<bool>(resultView); });
        if (ResultView* view = resultView.Get()) {
            if (oldLevelMoney >= 0) view->UpdateMoney(oldLevelMoney);
            view->OnLoadDone();
        }
        // OnMoveToNextLevel sets the flag. Until then the old level's scene stays loaded, and the
        // new scene does not start loading.
        co_await engine::WaitUntil([this] { return isPreloadPlayNext; });
        isPreloadPlayNext = false;
    }

    // The new scene loads beside the old one, so the old level stays on screen meanwhile.
    engine::AsyncOperationPtr load =
        engine::SceneManager::Get().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    co_await engine::WaitOperation(load);

    // The old level ends, its scene goes, unreferenced assets go.
    engine::Routine removeOld = RemoveLevel(oldLevel, isRefresh);
    // Must finish before FindLevel: while both scenes are loaded, the search by type could return
    // the old level.
    co_await removeOld;

    // The new level begins.
    Base::Level* found = FindLevel();
    if (found) {
        // Handed over before InitLevel, so the level's Init and BeginLevel can already read it.
        found->data = data;
        engine::SceneManager::Get().SetActiveScene(found->GetSceneObject().GetScene());
    } else {
        engine::Log::Error("Scene '" + sceneName + "' of level '" + name +
                           "' holds no active level component");
    }
    // Set before InitLevel, so a level that asks IsLevelRefresh while it begins gets the answer
    // for this load.
    levelRefresh = isRefresh;
    if (UIView* view = resultView.Get()) view->OnClose();
    InitLevel(found, isRefresh);
    if (found)
        engine::Trace::Emit("level_begin", {{"name", name}, {"scene", sceneName}, {"refresh", isRefresh}});
    // Comes after BeginLevel, so the level gets no tick before it has begun. If no level was found
    // the state is still RUN, and the per-frame methods skip the empty reference.
    SetStateDirect(State::RUN);

    // 8.
    co_await engine::WaitEndOfFrame{};
    if (UIManager* manager = UIManager::Instance(); manager && manager->NeedFadeIn())
        co_await manager->FadeIn();
    // Cleared after the fade, so LoadLevel keeps refusing a new load until the screen is back.
    loadLevelRoutine = 0;
}

engine::Routine Game::UnloadLevelRoutine(bool isRefresh) {
    // The earlier state comes back at the end, but level stays empty, so even a restored RUN ticks
    // nothing.
    const State remembered = state;
    SetStateDirect(State::LOADING);
    engine::Ref<Base::Level> oldLevel = level;
    level = nullptr;
    engine::Routine removeOld = RemoveLevel(oldLevel, isRefresh);
    co_await removeOld;
    SetStateDirect(remembered);
}

engine::Routine Game::RemoveLevel(engine::Ref<Base::Level> oldLevel, bool isRefresh) {
    // EndLevel runs first, while the level's objects and scene still exist.
    UninitLevel(oldLevel.Get(), isRefresh);
    // A handle of 0, for a level that is gone or in no scene, skips the unload; unused assets are
    // still released.
    if (uint64_t oldScene = SceneHandleOf(oldLevel)) co_await UnloadSceneRoutine(oldScene);
    co_await engine::WaitFrame{};
    engine::AsyncOperationPtr release = engine::Resources::UnloadUnusedAssets();
    co_await engine::WaitOperation(release);
    co_await engine::WaitFrame{};
}

engine::Routine Game::UnloadSceneRoutine(uint64_t sceneHandle) {
    // The roots are switched off a frame before the unload, so the old level stops showing and
    // acting at once.
    if (engine::Scene* scene = FindScene(sceneHandle)) {
        for (engine::SceneObject* root : scene->RootObjects()) root->SetActive(false);
    }
    co_await engine::WaitFrame{};
    // Looked up again because the scene may have been unloaded during the frame's wait; with no
    // scene or no operation there is nothing to wait for.
    engine::Scene* scene = FindScene(sceneHandle);
    engine::AsyncOperationPtr unload = scene ? engine::SceneManager::Get().UnloadSceneAsync(scene) : nullptr;
    if (!unload) co_return;
    co_await engine::WaitOperation(unload);
}
