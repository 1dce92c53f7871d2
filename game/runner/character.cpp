/*
 * Runs the player's character: moving forward, steering, jumping, spraying water and ending the
 * level. The root's body carries the run along z, while the display child carries the sideways
 * offset, the turns and the tweens. Flags such as isJumping, isBonus, isDead and isWin decide
 * which of the methods still act, and many methods return early on them. The level's update drives
 * timers, bullets and footprints, and its fixed update drives the scripted bonus jump. Several
 * methods set a flag before calling StopShooting or firing an animator trigger, and that order
 * matters.
 */
#include "game/runner/character.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/anim/tween.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/physics/collider.h"
#include "game/audio/sound_system.h"
#include "game/core/game_system.h"
#include "game/level/pool_object_manager.h"
#include "game/runner/butllet_item.h"
#include "game/runner/collectable_item.h"
#include "game/runner/level.h"
#include "game/ui/ui_manager.h"

namespace Drizzle {

namespace {
constexpr float FOOTPRINT_LIFETIME = 2.0f;
constexpr float TURN_SECONDS = 0.5f;
constexpr float LOW_WATER_ENDING = 0.2f;
constexpr float END_WATER_GRAVITY = 5.0f;
constexpr float DEAD_MASS = 100.0f;
constexpr float BONUS_FORCE_PER_TANK = 42.0f;
constexpr float BONUS_SPEED = 3.0f;

// The jump starts just above the ground, so the first contact is a fresh one.
float LiftOff() {
    return 2.0f * std::numeric_limits<float>::epsilon();
}

void StopWaterLoop() {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->OnStopWaterLoop();
}
void PlayWaterLoop() {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->OnPlayWaterLoop();
}
}  // namespace

float Character::BonusJumpHeight(float t, float peak) {
    if (t < 0.5f) {
        float u = 1.0f - 2.0f * t;
        return peak * (1.0f - u * u * u);
    }
    float u = 2.0f * (t - 0.5f);
    return peak * (1.0f - u * u * u);
}

void Character::BeginLevel() {
    LevelItem::BeginLevel();
    autoShoot = false;
    activeZoneLayer = engine::Layers::NameToLayer("ActiveZone");
    deathZoneLayer = engine::Layers::NameToLayer("DeathZone");
    finishLineLayer = engine::Layers::NameToLayer("FinishLine");
    boucingLayer = engine::Layers::NameToLayer("Boucing");
    bonusLayer = engine::Layers::NameToLayer("Bonus");
    multipleLayer = engine::Layers::NameToLayer("Multiple");
    // Gathers the materials of the renderers so the dissolve can set them all in one pass. This
    // must come before SetupMaterials, which works on the gathered list.
    for (const engine::Ref<engine::Renderer>& renderer : meshRenderer) {
        if (!renderer) continue;
        for (std::shared_ptr<engine::Material>& material : renderer->GetMaterials())
            materials.push_back(material);
    }
    SetupMaterials();
    // Creates the prints now, so that none has to be instantiated in the middle of a run.
    PrepareFootprints();
    ShowObject(objFly, false);
    ShowObject(objPet, false);
    StopWaterLoop();
    bonusSpeed = 1;
    if (engine::Label* label = txtDebug.Get()) label->SetText("");
}

void Character::OnDestroy() {
    LevelItem::OnDestroy();
    // The loop is played by the sound system, not by this object, so it has to be stopped by hand
    // when the character goes.
    StopWaterLoop();
}

// Looks the body up on first use and keeps it; callers must still handle null when the root has
// none.
engine::Rigidbody* Character::Body() {
    if (!body) body = Root().GetSceneObject().GetComponent<engine::Rigidbody>();
    return body.Get();
}

void Character::Fire(const char* trigger) {
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(trigger);
}

void Character::SetAnimBool(const char* name, bool value) {
    if (engine::Animator* anim = animator.Get()) anim->SetBool(name, value);
}

void Character::ShowObject(engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(shown);
}

// One step of the run. It does nothing once the level is decided or while the scripted bonus jump
// moves the root in FixedUpdateLevel, so the two never both drive it.
void Character::Forward(float offset) {
    if (isWin || isDead || bonusStatus != BONUSSTATUS::IDLE) return;
    engine::Rigidbody* rigidbody = Body();
    if (!rigidbody) return;
    engine::Vec3 p = rigidbody->Position();
    // x is held at 0: steering lives on the display child, and the body stays on the track's
    // centre line.
    rigidbody->MovePosition({0, p.y, p.z + bonusSpeed * offset});
    engine::Animator* anim = animator.Get();
    if (anim && !anim->GetBool("run")) anim->SetBool("run", true);
    engine::ParticleSystem* spray = waterFX.Get();
    // Brings the spray back when shooting is on but the particles have stopped.
    if (isShooting && spray && !spray->IsPlaying() && !isStartBonus && autoShoot) {
        spray->Play(true);
        SetAnimBool("runwater", true);
    }
}

// Shifts only the display child, within the range on either side of the centre. With a range of 2,
// a step of 0.5 from 1.8 ends at 2.
void Character::Move(float offsetX) {
    engine::SceneObject* shown = display.Get();
    if (!shown) return;
    engine::Transform& transform = shown->GetTransform();
    engine::Vec3 p = transform.LocalPosition();
    float range = MoveRange();
    p.x = std::clamp(p.x + offsetX, -range, range);
    transform.SetLocalPosition(p);
}

void Character::OnStartPlay() {
    if (engine::SceneObject* shown = display.Get()) {
        // An earlier tween on the same transform would fight the new one over the rotation.
        engine::Tween::Kill(shown->GetTransform());
        engine::Tween::Rotate(shown->GetTransform(), {0, 0, 0}, TURN_SECONDS, engine::TweenSpace::Local);
    }
    Fire("runnowater");
}

void Character::AddJumpForce(float force) {
    if (isJumping) return;
    // Set before StopShooting below, which fires the running animation unless a jump is on and
    // would override the jump trigger.
    isJumping = true;
    if (engine::SceneObject* dog = tfDogPos.Get()) {
        engine::Vec3 p = dog->GetTransform().Position();
        dog->GetTransform().SetPosition({1, p.y, p.z});
    }
    if (engine::Rigidbody* rigidbody = Body()) rigidbody->AddForce({0, force, 0}, engine::ForceMode::Impulse);
    engine::Vec3 p = Root().Position();
    Root().SetPosition({p.x, LiftOff(), p.z});
    Fire("jump");
    StopShooting(true);
    if (Level* runLevel = GetLevel()) runLevel->OnJump(true);
    // Holds DisableJump off for one second, so a ground contact right at the start cannot end the
    // jump. UpdateLevel counts it down.
    jumpTick = 1;
    char text[48];  // formatted on the stack: jumps come while a level plays, which allocates nothing
    std::snprintf(text, sizeof text, "Jump: %f", force);
    engine::Log::Error(text);
}

void Character::DisableJump() {
    // Ends a normal jump only. After the scripted bonus jump isAutoJump stays set, and this
    // returns at once.
    if (isAutoJump || jumpTick > 0) return;
    if (engine::SceneObject* dog = tfDogPos.Get()) {
        engine::Vec3 p = dog->GetTransform().Position();
        dog->GetTransform().SetPosition({0, p.y, p.z});
    }
    isJumping = false;
    Fire("runnowater");
    if (Level* runLevel = GetLevel()) runLevel->OnJump(false);
}

// Starts the scripted jump between two z positions. With no water left there is no jump, and the
// run ends as a win here.
void Character::JumpFromPositionToPostion(float fromPos, float toPos) {
    Level* runLevel = GetLevel();
    if (runLevel && !runLevel->HasWaterAmount()) {
        TriggerWin();
        return;
    }
    ShowObject(objPet, false);
    if (engine::ParticleSystem* spray = waterFX.Get()) spray->GetSceneObject().SetActive(false);
    startpos = fromPos;
    endPos = toPos;
    SetJumpingBonusStatus(BONUSSTATUS::BEGIN_JUMP);
}

// Runs the entry actions of a status once; asking for the current one again does nothing, so a
// trigger is not fired twice. The order is BEGIN_JUMP, FLYING, LANDED.
void Character::SetJumpingBonusStatus(BONUSSTATUS stt) {
    if (stt == bonusStatus) return;
    bonusStatus = stt;
    switch (stt) {
        case BONUSSTATUS::BEGIN_JUMP:
            Fire("landed");
            break;
        case BONUSSTATUS::FLYING:
            Fire("jump");
            break;
        case BONUSSTATUS::LANDED: {
            // From here the root is moved by position alone, so physics must not push the body.
            if (engine::Rigidbody* rigidbody = Body()) rigidbody->SetKinematic(true);
            engine::Vec3 p = Root().Position();
            Root().SetPosition({p.x, 0, p.z});
            Fire("runnowater");
            isAutoJump = true;
            ShowObject(objPet, false);
            StopShooting(true);
            // Keeps the spray particles and the bullets off for the rest of the level, even if
            // Shoot is called again.
            isStartBonus = true;
            break;
        }
        case BONUSSTATUS::IDLE:
            break;
    }
}

void Character::FixedUpdateLevel(float dt) {
    LevelItem::FixedUpdateLevel(dt);
    // Acts only during the scripted jump, and gives way to a bonus launch or a final result.
    if (isBonus || isDead || isWin || bonusStatus == BONUSSTATUS::IDLE) return;
    engine::Vec3 p = Root().Position();
    float h = p.y;
    if (bonusStatus == BONUSSTATUS::BEGIN_JUMP && p.z >= startpos) {
        SetJumpingBonusStatus(BONUSSTATUS::FLYING);
    } else if (bonusStatus == BONUSSTATUS::FLYING) {
        // The height follows distance covered, not time. With startpos 10 and endPos 30, z 15
        // gives t 0.25 and 0.875 of the peak. The curve is evaluated only short of endPos, so t
        // stays below 1 and the divisor is above 0.
        if (p.z >= endPos)
            SetJumpingBonusStatus(BONUSSTATUS::LANDED);
        else
            h = BonusJumpHeight((p.z - startpos) / (endPos - startpos), MaxHeighBonusJump);
    }
    // The forward speed applies in each status, so the character also runs up to startpos and goes
    // on after landing.
    Root().SetPosition({p.x, h, p.z + BONUS_JUMP_SPEED * dt});
}

// Launches the final bonus flight once. Setting isBonus also stops the bullets, the dissolve and
// the scripted jump. An empty tank leads straight to the win.
void Character::TriggerBonus() {
    if (isBonus) return;
    Level* runLevel = GetLevel();
    if (runLevel && !runLevel->HasWaterAmount()) {
        TriggerWin();
        return;
    }
    ShowObject(objPet, false);
    if (runLevel) runLevel->OnBonus();
    ShowObject(objFly, true);
    isBonus = true;
    // Forward multiplies its offset by this, so an offset of 0.1 now moves the body by 0.3.
    bonusSpeed = BONUS_SPEED;
    if (engine::ParticleSystem* spray = waterFX.Get()) spray->GetSceneObject().SetActive(false);
    // The water left decides the height: a value of 0.5 gives an impulse of 0.5 * 42 = 21.
    AddBonusForce((runLevel ? runLevel->PercentWater() : 0.0f) * BONUS_FORCE_PER_TANK);
}

// Unlike AddJumpForce, this works in the middle of a jump too. Old motion is cleared first, so the
// flight depends on the force and not on what came before.
void Character::AddBonusForce(float force) {
    isJumping = true;
    if (engine::Rigidbody* rigidbody = Body()) {
        rigidbody->SetVelocity({});
        rigidbody->SetAngularVelocity({});
        rigidbody->SetAngularDrag(0);
        rigidbody->AddForce({0, force, 0}, engine::ForceMode::Impulse);
    }
    engine::Vec3 p = Root().Position();
    Root().SetPosition({p.x, LiftOff(), p.z});
    Fire("jump");
    StopShooting(true);
    if (Level* runLevel = GetLevel()) runLevel->OnJump(true);
}

void Character::UpdateWater(float per) {
    // The share of water becomes a blend shape weight in percent, so 0.35 sets 35.
    if (engine::SkinnedMeshRenderer* tank = skinnedMeshRenderer.Get())
        tank->SetBlendShapeWeight(0, per * 100);
    // EndWaterSequence waits for this to reach 0, so the caller has to keep reporting the level as
    // it drains.
    currentPer = per;
}

void Character::UpdateLevel(float dt) {
    LevelItem::UpdateLevel(dt);
    if (jumpTick > 0) jumpTick -= dt;
    ExpireFootprints(dt);
    // The timers above run on during the bonus flight, so a print made just before it still
    // expires.
    if (isBonus) return;
    FireBullets(dt);
    UpdateDissolve(dt);
}

// Nothing shows in the first half of DISAPPEAR_TIMER; in the second half the amount climbs from 0
// to 1. With a timer of 2 seconds, 1.5 seconds gives 0.5.
void Character::UpdateDissolve(float dt) {
    if (!isDissapear || deathTicker >= DISAPPEAR_TIMER) return;
    deathTicker += dt;
    const float half = DISAPPEAR_TIMER / 2;
    if (deathTicker <= half) return;
    // Clamped so that the last step sets exactly 1, after which the check at the top ends the
    // work.
    deathTicker = std::min(deathTicker, DISAPPEAR_TIMER);
    SetDissolveAmount((deathTicker - half) / half);
}

void Character::SetupMaterials() {
    for (const std::shared_ptr<engine::Material>& material : materials) {
        material->EnableKeyword("ENABLE_DISSOLVE");
        material->SetTexture("_DissolveTex", dissolveSP);
        // An amount of 0 shows the character whole until UpdateDissolve raises it.
        material->SetFloat("_Amount", 0);
    }
}

void Character::SetDissolveAmount(float value) {
    for (const std::shared_ptr<engine::Material>& material : materials) material->SetFloat("_Amount", value);
}

void Character::OnLeftFootprint() {
    SpawnFootprint(tfFootsprinLeft.Get());
}
void Character::OnRightFootprint() {
    SpawnFootprint(tfFootsprintRight.Get());
}

void Character::PrepareFootprints() {
    if (!objFootprint) return;
    for (Footprint& slot : footprints) {
        // A slot that already has its print is kept, so a repeated call adds none.
        if (slot.object) continue;
        slot.object = engine::Instantiate(objFootprint);
        if (engine::SceneObject* print = slot.object.Get()) print->SetActive(false);
    }
    // A print sits on its foot for a moment as it lands: each foot gets room for one child now,
    // not at the first step.
    engine::SceneObject* print = footprints[0].object.Get();
    for (engine::SceneObject* foot : {tfFootsprinLeft.Get(), tfFootsprintRight.Get()}) {
        if (!print || !foot) continue;
        print->GetTransform().SetParent(&foot->GetTransform(), false);
        print->GetTransform().SetParent(nullptr, false);
    }
}

void Character::SpawnFootprint(engine::SceneObject* at) {
    if (!objFootprint || !at) return;
    // The slots are used in a ring, so when all are in use the oldest print is moved to the new
    // step.
    Footprint& slot = footprints[nextFootprint];
    nextFootprint = (nextFootprint + 1) % FOOTPRINT_COUNT;
    if (!slot.object) slot.object = engine::Instantiate(objFootprint, &at->GetTransform());
    engine::SceneObject* print = slot.object.Get();
    if (!print) return;
    // Parented to the foot only to take over its pose: the local position and rotation are
    // cleared, then the print is released with its world pose kept. It stays on the ground while
    // the foot moves on.
    print->GetTransform().SetParent(&at->GetTransform(), false);
    print->SetActive(true);
    print->GetTransform().SetLocalPosition({});
    print->GetTransform().SetLocalRotation(engine::Quat::Identity());
    print->GetTransform().SetParent(nullptr, true);
    slot.age = 0;
}

void Character::ExpireFootprints(float dt) {
    for (Footprint& slot : footprints) {
        engine::SceneObject* print = slot.object.Get();
        // Hidden prints do not age. An expired one is hidden and not destroyed, so its slot can
        // use it again.
        if (!print || !print->ActiveSelf()) continue;
        slot.age += dt;
        if (slot.age >= FOOTPRINT_LIFETIME) print->SetActive(false);
    }
}

// Shooting.

void Character::OnSetAutoShoot(bool shoot) {
    // Only a change counts; otherwise a call made each frame would add grace time each time.
    if (shoot == autoShoot) return;
    autoShoot = shoot;
    if (shoot) {
        // Each start adds GRACE_STEP of spraying time after release, up to MAX_GRACE, so short
        // taps add up to a longer tail.
        timeWaitStopShoot = std::min(timeWaitStopShoot + GRACE_STEP, MAX_GRACE);
        Shoot();
        return;
    }
    // One countdown at a time: a second routine would drain the shared grace time twice as fast.
    if (IsWaitingforStopShoot) return;
    IsWaitingforStopShoot = true;
    StartRoutine(DelayedStopShoot());
}

// Uses up the grace time frame by frame and then stops the spray. With no grace left it stops
// without waiting.
engine::Routine Character::DelayedStopShoot() {
    while (timeWaitStopShoot > 0) {
        co_await engine::WaitFrame();
        timeWaitStopShoot -= engine::Time::DeltaTime();
    }
    StopShooting(true);
    IsWaitingforStopShoot = false;
}

void Character::Shoot() {
    if (isDead || isJumping || !autoShoot) return;
    // Traced only on the change from off to on, though Shoot may be called repeatedly.
    if (!isShooting && engine::Trace::Enabled()) engine::Trace::Emit("spray", {{"on", true}});
    isShooting = true;
    engine::ParticleSystem* spray = waterFX.Get();
    if (spray && !isStartBonus) spray->Play(true);
    SetAnimBool("runwater", true);
    PlayWaterLoop();
}

// Ends the spray at once; the argument changes nothing. The flag and the sound are reset even when
// the particles are already still, but then the animator is left alone.
void Character::StopShooting(bool /*forceStop*/) {
    if (isShooting && engine::Trace::Enabled()) engine::Trace::Emit("spray", {{"on", false}});
    isShooting = false;
    StopWaterLoop();
    engine::ParticleSystem* spray = waterFX.Get();
    if (!spray || !spray->IsPlaying()) return;
    spray->Stop(true);
    SetAnimBool("runwater", false);
    // During a jump the jump animation has to go on, so the running one is not fired.
    if (!isJumping) Fire("runnowater");
}

void Character::FireBullets(float dt) {
    Level* runLevel = GetLevel();
    if (!isShooting || isJumping || !runLevel || !runLevel->IsPlaying() || !runLevel->HasWaterAmount())
        return;
    // A bullet leaves when the timer is at 0; the timer then counts past DetalTimeShoot and
    // returns to 0. With an interval of 0.1 and frames of 0.04 it goes 0.04, 0.08, 0.12 and back
    // to 0, so one bullet leaves every third frame.
    if (timeShoot <= 0 && !isStartBonus) {
        PoolObjectManager* pools = PoolObjectManager::Instance();
        ButlletItem* bullet = pools ? pools->GetPoolBullet<ButlletItem>() : nullptr;
        engine::ParticleSystem* spray = waterFX.Get();
        // With no bullet from the pool the shot is dropped and the timer runs on as usual.
        if (bullet) {
            // Placed before it is activated, so it does not come alive where it was last left.
            bullet->GetTransform().SetPosition(spray ? spray->GetTransform().Position()
                                                     : GetTransform().Position());
            bullet->GetSceneObject().SetActive(true);
            bullet->Shoot(static_cast<float>(ShootPower));
            bullet->callbackShootDone =
                ShootDoneCallback::Bind<Character, &Character::OnAddingBulletEffectWhenDone>(this);
        }
    }
    timeShoot += dt;
    if (timeShoot > DetalTimeShoot) timeShoot = 0;
}

// Results.

void Character::TriggerDead() {
    // The first result stands: a dead character cannot win, nor a winner die.
    if (isDead || isWin) return;
    isDead = true;
    if (engine::Rigidbody* rigidbody = Body()) {
        // With its rotation frozen the body cannot topple.
        rigidbody->SetFreezeRotation(true, true, true);
        rigidbody->SetMass(DEAD_MASS);
    }
    StopShooting(true);
    // Fired after StopShooting, which may itself fire the running animation.
    Fire("dead");
}

void Character::TriggerWin() {
    if (isDead || isWin) return;
    isWin = true;
    StopShooting(true);
    SetAnimBool("run", false);
    // Comes after StopShooting for the same reason as in TriggerDead.
    Fire("landed");
    ShowObject(objFly, false);
    if (engine::Rigidbody* rigidbody = Body()) rigidbody->SetKinematic(true);
    engine::SceneObject* shown = display.Get();
    if (!shown) return;
    // Clears running tweens, then slides the display back to the centre and turns it round at the
    // same time; the idle pose starts once the turn is done.
    engine::Tween::Kill(shown->GetTransform());
    engine::Tween::Move(shown->GetTransform(), {0, 0, 0}, TURN_SECONDS, engine::TweenSpace::Local,
                        engine::AXIS_X);
    engine::Tween::Rotate(shown->GetTransform(), {0, 180, 0}, TURN_SECONDS, engine::TweenSpace::Local)
        .OnComplete([this] { Fire("idle"); });
}

void Character::TriggerEndWater(engine::Vec3 /*pos*/) {
    // The pouring may start only once, or two sequences would wait on the same tank.
    if (isInTriggerEndWater) return;
    isInTriggerEndWater = true;
    if (engine::ParticleSystem* spray = waterFX.Get()) {
        spray->Play(true);
        spray->main.gravityModifier = END_WATER_GRAVITY;
    }
    Fire("shoot");
    SetAnimBool("run", false);
    if (engine::SceneObject* shown = display.Get()) {
        engine::Tween::Kill(shown->GetTransform());
        engine::Tween::Move(shown->GetTransform(), {0, 0, 0}, TURN_SECONDS, engine::TweenSpace::Local,
                            engine::AXIS_X);
    }
    PlayWaterLoop();
    StartRoutine(EndWaterSequence());
}

// Waits for the tank to run dry, then celebrates and turns the character round.
engine::Routine Character::EndWaterSequence() {
    // Read before the wait, because currentPer is down to 0 once the loop ends. Starting at 0.15
    // counts as low water, starting at 0.2 does not.
    const bool lowWater = currentPer < LOW_WATER_ENDING;
    while (currentPer > 0) co_await engine::WaitFrame();
    if (engine::ParticleSystem* spray = waterFX.Get()) spray->Stop(true);
    if (UIManager* views = UIManager::Instance()) views->TriggerConfetti();
    StopWaterLoop();
    if (lowWater) {
        co_await engine::WaitSeconds(0.2f);
        TurnToCamera("sald");
    } else {
        TurnToCamera("idle");
    }
    // Set only after the tank has drained, so until then the checks on isWin elsewhere still let
    // calls through.
    isWin = true;
}

void Character::TurnToCamera(const char* trigger) {
    Fire(trigger);
    engine::SceneObject* shown = display.Get();
    if (!shown) return;
    // Also stops the slide to the centre begun in TriggerEndWater if that is still running.
    engine::Tween::Kill(shown->GetTransform());
    engine::Tween::Rotate(shown->GetTransform(), {0, 180, 0}, TURN_SECONDS, engine::TweenSpace::Local);
}

}  // namespace Drizzle
