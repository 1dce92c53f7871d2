// The runner: forward and sideways motion, jumps, the tank on its back, footprints, the dissolve,
// the automatic spray with its water bullets, and the results of a run.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "game/runner/level_item.h"

namespace Drizzle {

// The root object carries the body and moves along x = 0; `display` holds all that is seen and is
// shifted sideways by steering. Its contact rules are in character_contacts.cpp.
class Character : public LevelItem, public engine::ContactListener {
public:
    enum class BONUSSTATUS : int32_t { IDLE = 0, BEGIN_JUMP = 1, LANDED = 2, FLYING = 3 };

    static constexpr float MOVE_RANGE_X = 2.25f;
    static constexpr float BONUS_MOVE_RANGE_X = 4.5f;
    static constexpr float DISAPPEAR_TIMER = 1;
    static constexpr float BONUS_JUMP_SPEED = 5.4f;
    static constexpr float MAX_GRACE = 0.5f;
    static constexpr float GRACE_STEP = 0.2f;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> display;
    engine::Ref<engine::ParticleSystem> waterFX;
    engine::Ref<engine::ParticleSystem> waterDropFX;
    engine::Ref<engine::SceneObject> tfFootsprinLeft;
    engine::Ref<engine::SceneObject> tfFootsprintRight;
    std::shared_ptr<engine::Template> objFootprint;
    std::shared_ptr<engine::Texture> dissolveSP;
    std::vector<engine::Ref<engine::Renderer>> meshRenderer;
    std::vector<std::shared_ptr<engine::Material>> materials;
    engine::Ref<engine::SceneObject> objFly;
    bool autoShoot = false;
    engine::Ref<engine::Label> txtDebug;
    bool IsWaitingforStopShoot = false;
    float timeWaitStopShoot = 0;
    BONUSSTATUS bonusStatus = BONUSSTATUS::IDLE;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Ref<engine::SceneObject> tfDogPos;
    engine::Ref<engine::Rigidbody> body;
    int32_t activeZoneLayer = -1;
    int32_t deathZoneLayer = -1;
    int32_t finishLineLayer = -1;
    int32_t bonusLayer = -1;
    int32_t boucingLayer = -1;
    int32_t multipleLayer = -1;
    bool isDead = false;
    bool isWin = false;
    bool isShooting = false;
    engine::Ref<engine::SceneObject> objPet;
    float currentPer = 0;
    float bonusSpeed = 1;
    bool isJumping = false;
    float jumpTick = 1;
    int32_t ShootPower = 25;
    int32_t multipleNum = 2;
    bool isBonus = false;
    bool isInTriggerEndWater = false;
    float MaxHeighBonusJump = 4.5f;
    bool isAutoJump = false;
    float startpos = 0;
    float endPos = 0;
    bool isStartBonus = false;
    bool isDissapear = false;
    float deathTicker = 0;
    float timeShoot = 0;
    float DetalTimeShoot = 0.2f;

    void BeginLevel() override;
    void UpdateLevel(float dt) override;
    void FixedUpdateLevel(float dt) override;
    void OnDestroy() override;

    void Forward(float offset);
    void Move(float offsetX);
    void OnStartPlay();
    void AddJumpForce(float force);
    void DisableJump();
    void JumpFromPositionToPostion(float fromPos, float toPos);
    void SetJumpingBonusStatus(BONUSSTATUS stt);
    void TriggerBonus();
    void AddBonusForce(float force);
    void UpdateWater(float per);
    void OnLeftFootprint();
    void OnRightFootprint();
    void OnDissapear() { isDissapear = true; }
    void SetupMaterials();
    void SetDissolveAmount(float value);
    void TriggerEndWater(engine::Vec3 pos);

    // Shooting.
    void OnSetAutoShoot(bool shoot);
    void Shoot();
    void StopShooting(bool forceStop);
    void OnAddingBulletEffectWhenDone(engine::Vec3 /*pos*/) {}

    // Results.
    void TriggerDead();
    void TriggerWin();
    // An obstacle's cost: water lost, the stumble and the water drops.
    void OnTriggerStumble(float loss);
    // "-5", "-2.5": the cost in its shortest decimal form.
    static std::string CostText(float loss);

    engine::Rigidbody* Body();
    bool IsJumping() const { return isJumping; }
    bool IsDead() const { return isDead; }
    bool IsWin() const { return isWin; }
    bool HasResult() const { return isDead || isWin; }
    bool IsShooting() const { return isShooting || isBonus; }
    bool CanShoot() const { return autoShoot; }
    // Half the steering lane in the current jump status.
    float MoveRange() const { return bonusStatus == BONUSSTATUS::IDLE ? MOVE_RANGE_X : BONUS_MOVE_RANGE_X; }
    // Height of the scripted bonus jump at fraction t of its way.
    static float BonusJumpHeight(float t, float peak);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Transform& Root() { return *GetTransform().Root(); }
    void Fire(const char* trigger);
    void SetAnimBool(const char* name, bool value);
    void ShowObject(engine::Ref<engine::SceneObject>& object, bool shown);
    void FireBullets(float dt);
    void UpdateDissolve(float dt);
    void SpawnFootprint(engine::SceneObject* at);
    engine::Routine DelayedStopShoot();
    engine::Routine EndWaterSequence();
    void TurnToCamera(const char* trigger);
    // The trigger rules that need the other side's body.
    void TakePickup(engine::Rigidbody& pickupBody);
    void Bounce(engine::Rigidbody& springBody);
    void LandOnPlatform(engine::Rigidbody& platformBody);
    void Stumble(engine::Rigidbody& obstacleBody);
    void ExpireFootprints(float dt);
    void PrepareFootprints();

    // Footprints are a ring of reused objects: a step every few frames must not allocate.
    static constexpr size_t FOOTPRINT_COUNT = 10;
    struct Footprint {
        engine::Ref<engine::SceneObject> object;
        float age = 0;
    };
    std::array<Footprint, FOOTPRINT_COUNT> footprints;
    size_t nextFootprint = 0;
};

}  // namespace Drizzle
