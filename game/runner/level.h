// The runner level: the water tank, the run's states, the live camera, the level's money and the
// translation of finger drags into sideways steering.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/camera_brain.h"
#include "engine/anim/virtual_camera.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "game/level/level_generic.h"
#include "game/runner/level_item.h"

namespace Drizzle {

class Character;
class CameraShake;
class PetItem;
class EndFlower;

// Trace: `level_state` (`state`) on every change of state; `water` (`amount`) when the tank has
// moved by a tenth or more since the last report, and when it reaches 0; `steer` (`x`: the
// runner's place in its lane) when a steering finger turns back or lifts.
class Level : public Base::LevelGeneric<Level, LevelItem> {
public:
    enum class State : int32_t {
        NONE = 0,
        PREPARE = 1,
        SWITCHING_CAMERA = 2,
        PLAYING = 3,
        DEAD = 4,
        RESULT = 5,
        WAITING = 6
    };

    static constexpr float MAX_AMOUNT = 10;
    static constexpr float moveSpeed = 5;

    engine::Ref<Character> mainCharacter;
    engine::Ref<engine::CameraBrain> brainCam;
    engine::Ref<engine::VirtualCamera> followingVC;
    engine::Ref<engine::VirtualCamera> startVC;
    engine::Ref<engine::VirtualCamera> endVC;
    engine::Ref<engine::VirtualCamera> jumpUpVC;
    engine::Ref<engine::VirtualCamera> jumpDownVC;
    engine::Ref<CameraShake> _camShake;
    engine::Ref<PetItem> thePet;
    engine::Ref<engine::SceneObject> tfCamera;
    engine::Ref<engine::SceneObject> tfSections;
    engine::Ref<engine::VirtualCamera> _activeCamera;
    engine::Ref<engine::SceneObject> endSection;
    float waterAmount = 0;
    std::shared_ptr<engine::Template> templateNotification;
    State state = State::NONE;
    int32_t _moneyInLevel = 0;
    float ticker = 0;
    bool isBonus = false;
    bool isEndWater = false;
    engine::RoutineId jumpRoutine = 0;
    engine::Ref<EndFlower> endFlower;  // fed the tank fraction while the rest is poured on it
    bool isTouchDown = false;
    engine::Vec3 lastTouchPos;

    void BeginLevel(bool isRefresh) override;
    void UpdateLevel(float dt) override;

    void AddWater(float amount);
    void UpdateWater(float per);
    void OnGetBonusMoney(int money) { _moneyInLevel += money; }
    void OnMultiple(int mul);
    void OnWaterEffect(engine::Vec3 pos);
    void OnBonus();
    void OnJump(bool isJump);
    void OnEndWater(engine::VirtualCamera* camera, engine::Vec3 pos);
    void OnPauseCameraAnimation(engine::VirtualCamera* vc);
    void OnShowNotificationText(const std::string& text, engine::Vec3 pos, int colorID, bool isBonus);
    void OnReorderSection();

    bool IsPlaying() const { return state == State::PLAYING; }
    bool HasWaterAmount() const { return waterAmount > 0; }
    float PercentWater() const { return waterAmount / MAX_AMOUNT; }
    int MoneyInLevel() const { return _moneyInLevel; }
    engine::VirtualCamera* ActiveCamera();
    engine::Transform* GetCamTransform() const;

    static const char* StateName(State value);

protected:
    void ProcessPointerDown(engine::PointerEventData& eventData) override;
    void ProcessPointerUp(engine::PointerEventData& eventData) override;
    void ProcessDrag(engine::PointerEventData& eventData) override;

private:
    void SetState(State s);
    // Sets the state without its entry actions (traced like every change).
    void EnterState(State s);
    void UpdateState(float dt);
    void UpdatePlaying(float dt);
    void UpdateResult(float dt);
    void SwitchActiveCamera(engine::VirtualCamera* vcam);
    engine::Routine OnDelayLanded();
    void TraceWater();
    void TraceSteer();

    float tracedWater = 0;    // the amount last reported to the trace
    float previousWater = 0;  // the amount at the last publication
    int steerDirection = 0;   // sign of the last steering drag; 0 before the first
};

}  // namespace Drizzle
