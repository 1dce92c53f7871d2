/*
 * Reports the end of a level and passes pause requests on to the attached game, skipping that call
 * when there is none. Win and loss take the same path: haptic, the level's own cleanup, the
 * controller, and last the optional action, which therefore runs after the controller has been
 * told.
 */
#include "game/level/base_level.h"

#include "engine/core/reflection.h"
#include "game/core/game.h"
#include "game/core/game_system.h"
#include "game/level/level_item.h"

namespace Base {

void Level::Init(Game* value) {
    game = value;
}

void Level::SetWin() {
    GeneralGame::GameSystem::TriggerHaptic(Quillo::UIFeedbackType::Success);
    Cleanup();
    if (Game* controller = game.Get()) controller->SetWin();
    if (winAction) winAction();
}

void Level::SetLose() {
    GeneralGame::GameSystem::TriggerHaptic(Quillo::UIFeedbackType::Error);
    Cleanup();
    if (Game* controller = game.Get()) controller->SetLose();
    if (loseAction) loseAction();
}

void Level::PauseGame() {
    if (Game* controller = game.Get()) controller->PauseGame();
}

void Level::ResumeGame() {
    if (Game* controller = game.Get()) controller->ResumeGame();
}

void RegisterLevelFrameworkTypes() {
    // ReflectLevelBase calls this for each level class it registers, so calls after the first must
    // end here.
    if (engine::TypeRegistry::Get().Find(std::type_index(typeid(Level)))) return;
    engine::Reflect<Level>("Base::Level")
        .Method("SetWin", &Level::SetWin)
        .Method("SetLose", &Level::SetLose)
        .Method("PauseGame", &Level::PauseGame)
        .Method("ResumeGame", &Level::ResumeGame)
        .Method("TriggerTutorial", &Level::TriggerTutorial);
    engine::Reflect<LevelItem>("Base::LevelItem");
}

}  // namespace Base
