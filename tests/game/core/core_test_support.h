// The game tests' fixture with the game core's types registered.
#pragma once

#include "game/audio/audio_types.h"
#include "game/core/core_types.h"
#include "tests/game/platform/game_test_support.h"

namespace game_test {

class CoreTest : public GameTest {
protected:
    CoreTest() {
        GeneralGame::RegisterCoreTypes();
        GeneralGame::RegisterAudioTypes();
    }
};

}  // namespace game_test
