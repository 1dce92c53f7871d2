// The game's boot component in the first scene, "boot": its routine takes the game from process
// start to the first level running, the splash held for at least three seconds, "boot" unloaded
// and the music playing.
#pragma once

#include "engine/core/routine.h"
#include "game/platform/singletons.h"

// Persistent, so its routine goes on after "boot" is unloaded. Needs the facade's
// GameApplication to exist when it starts. Trace: `boot` with `step` "facade_loaded" once the
// facade reports itself loaded, and "splash_held" with `seconds` of real time since the splash
// was pushed (before the wait that makes them 3).
class GameBoot : public SingletonPersistent<GameBoot> {
public:
    static constexpr const char* BOOT_SCENE = "boot";
    static constexpr const char* GAME_SCENE = "game";
    static constexpr const char* SPLASH_VIEW = "UI/Views/Splash";
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr float MIN_SPLASH_SECONDS = 3.0f;

    void Start() override;

private:
    engine::Routine BootRoutine();
};

namespace GeneralGame {
// Registers Game, GameBoot and the level framework's base types; safe to call more than once.
void RegisterGameFlowTypes();
}  // namespace GeneralGame
