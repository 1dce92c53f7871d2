/*
 * Brings the program up in one coroutine, where each step suspends until what the next one needs
 * is there. The facade loads alongside the scene "game"; the splash goes up once the UI manager
 * exists, and the first level waits until the facade reports itself loaded. Game's own routines
 * run on Game through RunOnGame, so the boot outlives a Game that goes away. Singletons are looked
 * up again after a wait, not held across it. A separate function registers the flow's classes for
 * reflection.
 */
#include "game/core/game_boot.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/first_call.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "engine/core/trace.h"
#include "game/audio/sound_system.h"
#include "game/core/game.h"
#include "game/core/game_system.h"
#include "game/level/base_level.h"
#include "game/level/pool_object_manager.h"
#include "game/localization/localization.h"
#include "game/platform/game_application.h"
#include "game/ui/ui_manager.h"

namespace {

// Runs a routine of Game on Game itself, so it dies with it, and waits for its end.
engine::Routine RunOnGame(engine::Ref<Game> game, engine::Routine routine) {
    // Both parameters are taken by value, so they live in the coroutine frame across the waits
    // below. The raw pointer is used just before the first wait; after that the Ref is tested
    // afresh each frame.
    Game* live = game.Get();
    // With no Game the caller goes on at once and the routine handed in is not started on
    // anything.
    if (!live) co_return;
    const engine::RoutineId id = live->StartRoutine(std::move(routine));
    // A loop, not WaitWhile: GCC 12 destroys a lambda temporary of a co_await expression twice,
    // and this one would hold a reference.
    while (game && game->IsRoutineRunning(id)) co_await engine::WaitFrame{};
}

engine::Routine WaitForReadyViews() {
    // Without a UI manager this finishes at once, so a missing UI does not hold up the boot here.
    if (UIManager* manager = UIManager::Instance()) co_await manager->WaitForReady();
}

}  // namespace

void GameBoot::Start() {
    StartRoutine(BootRoutine());
}

// The polling waits have no time limit: the boot stays at the pool, UI manager or facade step
// until its condition comes true.
engine::Routine GameBoot::BootRoutine() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // 1-4: frame rate, version, configuration handler, game system.
    engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    Quillo::GameApplication* facade = Quillo::GameApplication::Instance();
    if (!facade)
        engine::Log::Error("GameBoot: there is no GameApplication; the boot waits for it to load for ever");
    engine::Log::Error("=========QUILLO SDK Version: " +
                       (facade ? facade->GetVersion() : std::string("none")));
    GeneralGame::GameSystem* system = GeneralGame::GameSystem::Instance();
    // Bound before the first co_await, so a configuration that arrives while the scene loads
    // already has its handler.
    if (facade)
        facade->OnGameConfigLoaded +=
            Quillo::Delegate<const std::string&>::Bind(system, &GeneralGame::GameSystem::OnGameConfigLoaded);
    // Runs before "game" is loaded, so the level collection and the build scene list are ready
    // when that scene's objects start asking for levels.
    system->Init();

    // 5-8: the scene "game" and its singletons.
    engine::AsyncOperationPtr load = scenes.LoadSceneAsync(GAME_SCENE, engine::LoadSceneMode::Additive);
    // The load is additive, so "boot" stays loaded beside "game" until it is unloaded near the
    // end.
    co_await engine::WaitOperation(load);
    if (Localization* localization = Localization::Instance()) localization->Initialize();
    co_await engine::WaitUntil([] {
        // A pool manager that does not exist yet counts as not done, so this covers both its
        // creation and its loading.
        PoolObjectManager* pools = PoolObjectManager::Instance();
        return pools && pools->IsLoadDone();
    });
    // The frame wait comes after the test, so at least one frame passes even when the manager is
    // found at the first try.
    for (bool found = false; !found;) {
        found = UIManager::Instance() != nullptr;
        co_await engine::WaitFrame{};
    }

    // 9-10: the splash, then the facade.
    const engine::DateTime splashStart = engine::Clock::Now();
    if (UIManager* manager = UIManager::Instance()) manager->PushView(SPLASH_VIEW, UILayer::FOREGROUND);
    co_await WaitForReadyViews();
    co_await engine::WaitUntil([] {
        Quillo::GameApplication* application = Quillo::GameApplication::Instance();
        return application && application->HasLoaded();
    });
    engine::Trace::Emit("boot", {{"step", "facade_loaded"}});

    // 11-12: the first level and the HUD.
    engine::Ref<Game> game = scenes.FindObjectOfType<Game>();
    if (game) {
        // Into locals first: GCC 12 destroys some temporaries of a co_await expression twice.
        engine::Routine firstLevel = RunOnGame(game, game->OnDelayLoadDefaulScene());
        co_await firstLevel;
        // Game may have been destroyed while its first routine ran; the Ref then tests false and
        // StartUp is skipped.
        if (game) {
            engine::Routine startUp = RunOnGame(game, game->StartUp());
            co_await startUp;
        }
    } else {
        engine::Log::Error("GameBoot: the loaded scenes hold no Game; no level is loaded");
    }
    co_await engine::WaitFrame{};

    // 13: the rest of the splash's three seconds, in real time.
    const float elapsed = static_cast<float>(splashStart.SecondsUntil(engine::Clock::Now()));
    engine::Trace::Emit("boot", {{"step", "splash_held"}, {"seconds", elapsed}});
    if (MIN_SPLASH_SECONDS - elapsed > 0) co_await engine::WaitRealSeconds(MIN_SPLASH_SECONDS - elapsed);
    co_await WaitForReadyViews();

    // 14-17: rewarded videos, loaded flag, "boot" away, music.
    if (Game* live = game.Get()) {
        live->CheckRewardedAds();
        live->RegisterRewardedAds();
    }
    GeneralGame::GameSystem::Instance()->isLoaded = true;
    engine::AsyncOperationPtr unload = scenes.UnloadSceneAsync(BOOT_SCENE);
    co_await engine::WaitFrame{};
    co_await engine::WaitOperation(unload);
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlayBGM(SoundIDs::BGM);
}

namespace GeneralGame {

void RegisterGameFlowTypes() {
    // The guard is keyed on this function's own address, so a second call returns before anything
    // is registered twice.
    if (!engine::FirstCallOf<&RegisterGameFlowTypes>()) return;

    Base::RegisterLevelFrameworkTypes();
    engine::Reflect<Game>("Game")
        .Method("OnMoveToNextLevel", &Game::OnMoveToNextLevel)
        .Method("SetWin", &Game::SetWin)
        .Method("SetLose", &Game::SetLose)
        .Method("BeginLevel", &Game::BeginLevel)
        .Method("ShowHUD", &Game::ShowHUD)
        .Method("TriggerTutorial", &Game::TriggerTutorial)
        .Method("PauseGame", &Game::PauseGame)
        .Method("ResumeGame", &Game::ResumeGame)
        .Method("GoHome", &Game::GoHome)
        .Method("UnloadLevel", &Game::UnloadLevel);
    engine::Reflect<GameBoot>("GameBoot");
}

}  // namespace GeneralGame
