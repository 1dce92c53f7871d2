/*
 * Runs the level as a state machine stepped by UpdateLevel. A press leaves PREPARE for the camera
 * blend, PLAYING then moves the character and drains the tank until there is a result, and RESULT
 * counts down to a win or a loss. UpdateWater publishes the tank to the game flow, the character
 * and, during the final pour, the end flower. Items act on the run through the On methods, which
 * switch cameras and set the isBonus and isEndWater flags that the playing step reads.
 */
#include "game/runner/level.h"

#include <cmath>

#include "engine/core/trace.h"
#include "game/audio/sound_system.h"
#include "game/core/game.h"
#include "game/runner/camera_shake.h"
#include "game/runner/character.h"
#include "game/runner/end_flower.h"
#include "game/runner/pet_item.h"
#include "game/runner/section_item.h"
#include "game/ui/ui_manager.h"

namespace Drizzle {

namespace {
constexpr float NOTIFICATION_LIFETIME = 1.5f;
constexpr float FIRST_SECTION_Z = 20;
constexpr float DEATH_COUNTDOWN = 1.5f;
constexpr float WIN_COUNTDOWN = 2.5f;
// A factor on the normal drain of 1 unit per second, whereas END_WATER_DRAIN below is itself a
// rate in units per second.
constexpr float BONUS_DRAIN = 1.15f;
constexpr float END_WATER_DRAIN = 2.5f;
constexpr float WATER_TRACE_STEP = 0.1f;
}  // namespace

const char* Level::StateName(State value) {
    switch (value) {
        case State::NONE:
            return "NONE";
        case State::PREPARE:
            return "PREPARE";
        case State::SWITCHING_CAMERA:
            return "SWITCHING_CAMERA";
        case State::PLAYING:
            return "PLAYING";
        case State::DEAD:
            return "DEAD";
        case State::RESULT:
            return "RESULT";
        case State::WAITING:
            return "WAITING";
    }
    return "NONE";
}

void Level::BeginLevel(bool isRefresh) {
    LevelGeneric::BeginLevel(isRefresh);
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PrepareSources();
    // Publishes an empty tank to the listeners without changing waterAmount.
    UpdateWater(0);
    // SetState would return early if the level were already in PREPARE; EnterState records it
    // regardless.
    EnterState(State::PREPARE);
    if (Game* flow = game.Get()) flow->OnStartPlay(false);
}

void Level::UpdateLevel(float dt) {
    LevelGeneric::UpdateLevel(dt);
    UpdateState(dt);
}

void Level::AddWater(float amount) {
    // The tank stays within 0 and 10: adding 5 to 8 gives 10, and a negative amount cannot take it
    // below 0.
    waterAmount = std::clamp(waterAmount + amount, 0.0f, MAX_AMOUNT);
    UpdateWater(waterAmount / MAX_AMOUNT);
}

void Level::UpdateWater(float per) {
    Character* character = mainCharacter.Get();
    if (Game* flow = game.Get()) {
        float endZ = endSection ? endSection->GetTransform().Position().z : 0.0f;
        float characterZ = character ? character->GetTransform().Position().z : 0.0f;
        // An end z of 0 also stands for a missing end section, and the test avoids dividing by it.
        // A character at z 30 with the end at 120 reports 0.25 of the way.
        flow->OnUpdateWater(per, endZ != 0 ? characterZ / endZ : 0.0f);
    }
    if (character) character->UpdateWater(per);
    if (isEndWater && endFlower) endFlower->OnWaterUpdate(per);
    TraceWater();
}

void Level::TraceWater() {
    // Reaching exactly 0 is reported even when the last step is smaller than the trace step, such
    // as from 0.05 to 0.
    const bool emptied = waterAmount == 0 && previousWater != 0;
    previousWater = waterAmount;
    if (!emptied && std::fabs(waterAmount - tracedWater) < WATER_TRACE_STEP) return;
    tracedWater = waterAmount;
    if (engine::Trace::Enabled()) engine::Trace::Emit("water", {{"amount", waterAmount}});
}

void Level::OnMultiple(int mul) {
    if (Game* flow = game.Get()) flow->OnShowMultiple(static_cast<float>(mul));
    // Rewards add up over successive signs: x2 and then x3 give 10 + 15 = 25.
    _moneyInLevel += 5 * mul;
}

void Level::OnWaterEffect(engine::Vec3 /*pos*/) {
    if (CameraShake* shake = _camShake.Get()) shake->shakeDuration = 0.2f;
}

void Level::OnBonus() {
    // The flag stays set after the first call; it also raises the drain in UpdatePlaying and keeps
    // OnDelayLanded from taking the camera back.
    if (isBonus) return;
    isBonus = true;
    SwitchActiveCamera(endVC.Get());
}

void Level::OnJump(bool isJump) {
    if (state != State::PLAYING) return;
    if (isJump) {
        SwitchActiveCamera(jumpUpVC.Get());
        return;
    }
    // A new landing restarts the one-second wait, so an earlier landing cannot bring the following
    // camera back too soon.
    if (jumpRoutine != 0) StopRoutine(jumpRoutine);
    jumpRoutine = StartRoutine(OnDelayLanded());
    SwitchActiveCamera(jumpDownVC.Get());
}

engine::Routine Level::OnDelayLanded() {
    SwitchActiveCamera(jumpDownVC.Get());
    co_await engine::WaitSeconds(1.0f);
    if (!isBonus) SwitchActiveCamera(followingVC.Get());
}

void Level::OnEndWater(engine::VirtualCamera* camera, engine::Vec3 pos) {
    if (isEndWater) return;
    isEndWater = true;
    SwitchActiveCamera(camera);
    if (Character* character = mainCharacter.Get()) character->TriggerEndWater(pos);
}

// A camera pauses the run and null resumes it. UpdateState does nothing in WAITING, so the
// character neither advances nor uses water meanwhile.
void Level::OnPauseCameraAnimation(engine::VirtualCamera* vc) {
    if (vc) {
        SwitchActiveCamera(vc);
        EnterState(State::WAITING);
        return;
    }
    SwitchActiveCamera(followingVC.Get());
    SetState(State::PLAYING);
}

void Level::OnShowNotificationText(const std::string& /*text*/, engine::Vec3 pos, int /*colorID*/,
                                   bool bonus) {
    if (!templateNotification) return;
    engine::SceneObject* notification = engine::Instantiate(templateNotification);
    if (!notification) return;
    pos.y += bonus ? 2.0f : 1.0f;
    notification->GetTransform().SetPosition(pos);
    if (engine::SceneObject* parent = tfCamera.Get())
        notification->GetTransform().SetParent(&parent->GetTransform(), true);
    notification->SetActive(true);
    // The floating label widget that shows the text comes with the HUD's widgets.
    engine::SceneObject::Destroy(notification, NOTIFICATION_LIFETIME);
}

// Lays the sections end to end, each Distance setting where the next one starts. Distances of 30
// and 40 put sections at 20 and 50 and the end at 90. Sections are placed locally but the end in
// world space, so they line up when tfSections sits unrotated and unscaled at the origin.
void Level::OnReorderSection() {
    float z = FIRST_SECTION_Z;
    if (engine::SceneObject* sections = tfSections.Get()) {
        for (SectionItem* section : sections->GetComponentsInChildren<SectionItem>()) {
            section->GetTransform().SetLocalPosition({0, 0, z});
            z += section->Distance;
        }
    }
    if (engine::SceneObject* end = endSection.Get()) end->GetTransform().SetPosition({0, 0, z});
}

engine::VirtualCamera* Level::ActiveCamera() {
    // The brain is asked only while no camera is remembered; after that SwitchActiveCamera keeps
    // the reference current.
    if (_activeCamera) return _activeCamera.Get();
    engine::CameraBrain* brain = brainCam.Get();
    _activeCamera = brain ? brain->ActiveVirtualCamera() : nullptr;
    return _activeCamera.Get();
}

engine::Transform* Level::GetCamTransform() const {
    engine::CameraBrain* brain = brainCam.Get();
    return brain ? &brain->GetTransform() : nullptr;
}

void Level::SwitchActiveCamera(engine::VirtualCamera* vcam) {
    engine::VirtualCamera* active = ActiveCamera();
    if (vcam == active) return;
    // The old camera is lowered as the new one is raised, so switches made here do not leave two
    // cameras at priority 10.
    if (active) active->priority = 0;
    if (vcam) vcam->priority = 10;
    _activeCamera = vcam;
}

void Level::EnterState(State s) {
    state = s;
    if (engine::Trace::Enabled()) engine::Trace::Emit("level_state", {{"state", StateName(s)}});
}

void Level::SetState(State s) {
    if (s == state) return;
    // The new state is stored before its entry actions run, so anything they call already sees it.
    EnterState(s);
    switch (s) {
        case State::SWITCHING_CAMERA:
            if (Game* flow = game.Get()) flow->OnStartPlay(true);
            // Steering and forward motion wait until the brain's default blend time has run out.
            ticker = brainCam ? brainCam->DefaultBlendTime() : 0.0f;
            if (Character* character = mainCharacter.Get()) character->OnStartPlay();
            SwitchActiveCamera(followingVC.Get());
            break;
        case State::PLAYING:
            if (PetItem* pet = thePet.Get()) pet->OnRun();
            break;
        case State::RESULT: {
            // Death and success share this state; the character's death flag picks both the
            // countdown and the camera, and UpdateResult reads it again for the outcome.
            bool dead = mainCharacter && mainCharacter->IsDead();
            ticker = dead ? DEATH_COUNTDOWN : WIN_COUNTDOWN;
            SwitchActiveCamera(dead ? endVC.Get() : startVC.Get());
            break;
        }
        default:
            break;
    }
}

void Level::UpdateState(float dt) {
    switch (state) {
        case State::SWITCHING_CAMERA:
            if (ticker <= 0) return;
            ticker -= dt;
            if (ticker <= 0) SetState(State::PLAYING);
            return;
        case State::PLAYING:
            UpdatePlaying(dt);
            return;
        case State::RESULT:
            UpdateResult(dt);
            return;
        default:
            return;
    }
}

void Level::UpdatePlaying(float dt) {
    Character* character = mainCharacter.Get();
    if (!character) return;
    // The result is checked before anything moves or drains, so the frame that finds it only
    // changes state.
    if (character->HasResult()) {
        SetState(State::RESULT);
        return;
    }
    // The final pour replaces forward motion and shooting. At 2.5 units per second, 5 units last 2
    // seconds.
    if (isEndWater) {
        waterAmount -= END_WATER_DRAIN * dt;
        UpdateWater(waterAmount / MAX_AMOUNT);
        return;
    }
    character->Forward(moveSpeed * dt);
    if (!character->CanShoot()) return;
    // The frame that starts the shot returns before the drain, so water is spent only once the
    // character reports that it is shooting.
    if (!character->IsShooting()) {
        if (waterAmount > 0) character->Shoot();
        return;
    }
    waterAmount -= dt * (isBonus ? BONUS_DRAIN : 1.0f);
    if (waterAmount <= 0) {
        // TraceWater looks for exactly 0, so an overshoot below it is brought back before
        // publishing.
        waterAmount = 0;
        character->StopShooting(true);
    }
    UpdateWater(waterAmount / MAX_AMOUNT);
}

void Level::UpdateResult(float dt) {
    // Once the countdown has run out this guard keeps later frames from declaring the result
    // again.
    if (ticker <= 0) return;
    ticker -= dt;
    if (ticker > 0) return;
    Character* character = mainCharacter.Get();
    if (character && character->IsDead()) {
        SetLose();
        return;
    }
    if (character) character->GetSceneObject().SetActive(false);
    SetWin();
}

void Level::ProcessPointerDown(engine::PointerEventData& eventData) {
    UIManager* views = UIManager::Instance();
    // A press during a view transition does not start the run, though it is still recorded as a
    // touch below.
    if (state == State::PREPARE && views && !views->IsInTransition()) SetState(State::SWITCHING_CAMERA);
    LevelGeneric::ProcessPointerDown(eventData);
    isTouchDown = true;
    lastTouchPos = eventData.pointerPressRaycast.worldPosition;
}

void Level::ProcessPointerUp(engine::PointerEventData& eventData) {
    LevelGeneric::ProcessPointerUp(eventData);
    // The last steering position is traced before the direction is cleared; a tap without a drag
    // traces nothing.
    if (isTouchDown && steerDirection != 0) TraceSteer();
    isTouchDown = false;
    steerDirection = 0;
}

void Level::TraceSteer() {
    engine::SceneObject* shown = mainCharacter ? mainCharacter->display.Get() : nullptr;
    if (shown && engine::Trace::Enabled())
        engine::Trace::Emit("steer", {{"x", shown->GetTransform().LocalPosition().x}});
}

void Level::ProcessDrag(engine::PointerEventData& eventData) {
    if (state != State::PLAYING) return;
    LevelGeneric::ProcessDrag(eventData);
    if (!isTouchDown || isEndWater) return;
    engine::Vec3 p = eventData.pointerCurrentRaycast.worldPosition;
    const float dx = p.x - lastTouchPos.x;
    // A drag event without sideways movement keeps the former direction, so a pause is not taken
    // for a turn.
    const int direction = dx > 0 ? 1 : (dx < 0 ? -1 : steerDirection);
    // One trace line per turn of the finger, not per move.
    if (steerDirection != 0 && direction != steerDirection) TraceSteer();
    steerDirection = direction;
    if (Character* character = mainCharacter.Get()) character->Move(dx);
    // Each drag is measured from the previous one: x going from 1.0 to 1.3 and then 1.5 moves the
    // character by 0.3 and 0.2.
    lastTouchPos = p;
}

}  // namespace Drizzle
