// The game flow controller: loads the current level's scene beside "game", attaches to its level
// and begins it, ticks it while it runs, takes its win or loss through the result screen, then
// loads the next level (or the same one again) and unloads the old level scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "game/ui/hud_view.h"
#include "game/ui/result_view.h"

namespace Base {
class Level;
}
namespace engine {
class Scene;
}
class UIView;

// A component of the scene "game". Trace: `game_state` (`state`) on every change of state,
// `level_begin` (`name`, `scene`, `refresh`) when a level begins, `level_result` (`win`,
// `money`) when one ends.
//
// The heads-up display is taken only when it is a HUDView, the result screen only when it is a
// ResultView; without them a level end goes on to NextLevel at once and nothing waits for money.
class Game : public engine::Component {
public:
    enum class State : int32_t { IDLE = -1, LOADING = 0, RUN = 1, RESULT = 2, SHOP = 3 };

    static constexpr const char* DEFAULT_LEVEL_SCENE = "Sprout_1";
    static constexpr const char* HUD_VIEW = "UI/Views/HUD";
    static constexpr const char* RESULT_VIEW = "UI/Views/ResultView";
    static constexpr const char* HOME_VIEW = "UI/Views/Home";

    static Game* Instance() { return instance.Get(); }
    // Level results (wins and losses) since the process started, for `drizzle --levels K`.
    static int LevelResultCount() { return levelResultCount; }

    State state = State::LOADING;
    int pauseCount = 0;
    float gameSpeed = 1;             // time scale ResumeGame restores
    bool levelRefresh = false;       // the current level is not the first one loaded
    bool hasWon = false;             // outcome of the level that ended last
    engine::Ref<Base::Level> level;  // none while a level loads
    engine::Ref<HUDView> hud;
    std::function<void()> RewardedVideoReadyEvent;  // may be empty
    engine::RoutineId homeViewRoutine = 0;
    engine::RoutineId loadLevelRoutine = 0;
    bool hasRewardedAds = false;
    engine::Ref<ResultView> resultView;
    bool isPreloadPlayNext = false;  // the player asked to move on from the result screen
    float deltaTime = 0;

    bool IsRunning() const { return state == State::RUN; }
    bool IsLevelRefresh() const { return levelRefresh; }
    bool HasRewardedAds() const { return hasRewardedAds; }
    bool HasTutorial() const;
    // The facade exists and keeps a level list.
    bool HasLevelList() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Boot: loads the facade's current level (not a refresh, not a preload) to its end.
    engine::Routine OnDelayLoadDefaulScene();
    // Boot: shows the HUD and waits until it is there and the view manager is ready.
    engine::Routine StartUp();
    void ShowHUD();
    void OnHUDLoaded(UIView* view);

    // Loads the facade's current level unless a load runs already or there is no facade.
    void LoadLevel(bool isRefresh, bool isPreload);
    void BeginLevel();
    // Without force only in RUN. With a level list: LoadLevel(true, isPreload); without one, reloads
    // the scene of the attached level (not guarded against a load that runs).
    void ResetLevel(bool force, bool isPreload);
    void UnloadLevel(bool isRefresh);
    void InitLevel(Base::Level* newLevel, bool isRefresh);
    void UninitLevel(Base::Level* oldLevel, bool isRefresh);
    void TriggerTutorial();

    // Only in RUN.
    void SetWin();
    void SetLose();
    void SetState(State newState);
    void NotifyEndResult();
    // Advances the facade on a win (with a level list), starts preloading the level to play next
    // and pushes the result screen. A lost level is played again.
    void NextLevel(bool isWin);
    // The result screen's claim: lets the preloading level replace the old one.
    void OnMoveToNextLevel();

    // The runner level's calls for the HUD when there is one: its play groups, water gauge and track
    // progress, and the multiplier sign.
    void OnUpdateWater(float per, float perLevel);
    void OnStartPlay(bool isStart);
    void OnShowMultiple(float mul);

    void CheckRewardedAds();
    void RegisterRewardedAds();
    void UnregisterRewardedAds();
    void OnRewardedVideoLoadedBase();

    // Counted: the time scale goes to 0 at the first pause and back to gameSpeed at the last resume.
    void PauseGame();
    void ResumeGame();
    void GoHome(bool force);

    static const char* StateName(State value);

private:
    engine::Routine LoadLevelRoutine(std::string name, bool isRefresh, bool isPreload);
    engine::Routine UnloadLevelRoutine(bool isRefresh);
    // Ends the detached level, unloads its scene and releases what nothing references any more.
    engine::Routine RemoveLevel(engine::Ref<Base::Level> oldLevel, bool isRefresh);
    engine::Routine UnloadSceneRoutine(uint64_t sceneHandle);
    engine::Routine HomeRoutine();
    void StartLoad(const std::string& name, bool isRefresh, bool isPreload, bool guarded);
    void SetStateDirect(State newState);
    // Pushes on FOREGROUND; `loaded` gets the view unless this controller is gone by then.
    void PushView(const char* path, void (Game::*loaded)(UIView*));
    void OnResultViewLoaded(UIView* view, bool isWin);
    Base::Level* FindLevel() const;
    // The money a runner level collected; -1 for any other level.
    static int MoneyInLevel(const Base::Level* from);

    static inline engine::Ref<Game> instance;
    static inline int levelResultCount = 0;
};
