// The level base the game flow controller knows levels by: its begin, end and tick operations,
// the win and loss report and the pause forwarded to the controller.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

class Game;

namespace Base {

// The one level component of a level scene. Game attaches itself with Init, begins the level,
// ticks it while it runs and ends it before its scene goes. Every virtual does nothing here.
class Level : public engine::Component {
public:
    engine::Ref<Game> game;                   // set by Init
    std::shared_ptr<engine::TextAsset> data;  // the level data text, set by Game before Init; may be none
    std::function<void()> winAction;          // run after a win is reported; may be empty
    std::function<void()> loseAction;

    // Creation hook; overrides call the base first.
    void Awake() override {}

    virtual void Init(Game* value);
    virtual void TriggerTutorial() {}
    virtual bool HasTutorial() const { return false; }
    virtual void BeginLevel(bool /*isRefresh*/) {}
    virtual void EndLevel(bool /*isRefresh*/) {}
    virtual void UpdateLevel(float /*dt*/) {}
    virtual void FixedUpdateLevel(float /*dt*/) {}
    virtual void LateUpdateLevel(float /*dt*/) {}
    virtual void HomeCleanup() {}

    // Success haptic, Cleanup, Game.SetWin (when attached), then winAction.
    void SetWin();
    // Error haptic, Cleanup, Game.SetLose (when attached), then loseAction.
    void SetLose();
    void PauseGame();
    void ResumeGame();

protected:
    virtual void Cleanup() {}
};

// Registers Base::Level and Base::LevelItem under those names (usable as they are in scene data);
// safe to call more than once.
void RegisterLevelFrameworkTypes();

// Registration of a level class: its name and the level base's methods (SetWin, SetLose,
// PauseGame, ResumeGame, TriggerTutorial), so animation events and buttons reach them.
template <class T>
engine::Reflect<T> ReflectLevelBase(std::string name) {
    RegisterLevelFrameworkTypes();
    engine::Reflect<T> reflect(std::move(name));
    reflect.template Base<Level>();
    return reflect;
}

}  // namespace Base
