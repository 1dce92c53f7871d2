// The character's contact rules: what entering a trigger volume or hitting a solid collider does.
#include <cstdio>
#include <string>

#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/sound_system.h"
#include "game/core/game_system.h"
#include "game/runner/bonus_item.h"
#include "game/runner/character.h"
#include "game/runner/collectable_item.h"
#include "game/runner/level.h"
#include "game/runner/losing_water_item.h"
#include "game/runner/multiple_item.h"
#include "game/runner/runner_services.h"
#include "game/runner/spring_bounce_tree.h"

namespace Drizzle {

namespace {

constexpr float PICKUP_FLYER_DROP = 1;  // flyers start this far below the pickup
constexpr int PICKUP_FLYER_CASH = 2;
// A platform with this ID or a higher one ends the run as a win.
constexpr int WINNING_MULTIPLE = 3;

void ContactHaptic(Quillo::UIFeedbackType type) {
    GeneralGame::GameSystem::TriggerHaptic(type);
}

void ContactSound(SoundIDs id) {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(id);
}

void ContactRandomSound(SoundIDs from, SoundIDs to) {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlayRandomSFX(from, to);
}

// An unresolved layer (−1) matches nothing.
bool OnLayer(int layer, int wanted) {
    return wanted >= 0 && layer == wanted;
}

// Accepts a null body, so callers can pass AttachedRigidbody() unchecked. It tests the layer of
// the body's object, which may differ from that of the collider that was touched.
bool BodyOnLayer(const engine::Rigidbody* body, int wanted) {
    return body && OnLayer(body->GetSceneObject().Layer(), wanted);
}

}  // namespace

std::string Character::CostText(float loss) {
    return "-" + engine::FloatText(loss);
}

// The rules are tried from top to bottom and the first match ends the call, so their order is
// their priority: a collider tagged "Item" that has a body is a pickup even on a death layer. Once
// the run has a result, no trigger counts any more.
void Character::OnTriggerEnter(engine::Collider& other) {
    if (isDead || isWin) return;
    engine::Rigidbody* otherBody = other.AttachedRigidbody();
    const int layer = other.Layer();
    if (other.CompareTag("Item") && otherBody) {
        TakePickup(*otherBody);
        return;
    }
    if (OnLayer(layer, activeZoneLayer) || OnLayer(layer, deathZoneLayer)) {
        TriggerDead();
        ContactHaptic(Quillo::UIFeedbackType::ImpactHeavy);
        ContactRandomSound(SoundIDs::SFX_HIT_1, SoundIDs::SFX_HIT_3);
        return;
    }
    // A match returns even without a body, so such a collider does nothing and never reaches the
    // rules below.
    if (OnLayer(layer, boucingLayer) || BodyOnLayer(otherBody, boucingLayer)) {
        if (otherBody) Bounce(*otherBody);
        return;
    }
    if (OnLayer(layer, finishLineLayer) || BodyOnLayer(otherBody, finishLineLayer)) {
        TriggerWin();
        return;
    }
    if (OnLayer(layer, bonusLayer)) {
        TriggerBonus();
        return;
    }
    if (OnLayer(layer, multipleLayer) && otherBody) {
        LandOnPlatform(*otherBody);
        return;
    }
    if (other.CompareTag("Obstacles") && otherBody) Stumble(*otherBody);
}

void Character::TakePickup(engine::Rigidbody& pickupBody) {
    auto* pickup = pickupBody.GetSceneObject().GetComponent<CollectableItem>();
    if (!pickup) return;
    // Taken first: the flyers start where the pickup was.
    const engine::Vec3 p = pickup->GetTransform().Position();
    if (engine::Trace::Enabled())
        engine::Trace::Emit("pickup", {{"object", pickup->Name()}, {"amount", pickup->Amount()}});
    if (Level* runLevel = level.Get()) runLevel->AddWater(pickup->Amount());
    // OnCollect() moves the effect out of the pickup's hierarchy, so it has to run before
    // Delete().
    pickup->OnCollect();
    pickup->Delete();
    ContactRandomSound(SoundIDs::SFX_PICKUP_1, SoundIDs::SFX_PICKUP_3);
    ContactHaptic(Quillo::UIFeedbackType::Selection);
    RunnerServices::SpawnFlyers({p.x, p.y - PICKUP_FLYER_DROP, p.z}, PICKUP_FLYER_CASH, RewardIcon::WATER);
}

// The two parts are independent: a carrier with both components runs both. The tree part is
// skipped during a jump, so its force isn't added twice, while the pad part depends only on the
// pad's own active flag.
void Character::Bounce(engine::Rigidbody& springBody) {
    engine::SceneObject& carrier = springBody.GetSceneObject();
    if (auto* tree = carrier.GetComponent<SpringBounceTree>(); tree && !isJumping) {
        AddJumpForce(tree->BoucingForce());
        ContactHaptic(Quillo::UIFeedbackType::ImpactMedium);
        ContactSound(SoundIDs::SFX_SPRING_BOUNCE);
    }
    if (auto* pad = carrier.GetComponent<BonusItem>(); pad && !pad->IsActive()) {
        pad->OnLandedOnMe();
        ContactHaptic(Quillo::UIFeedbackType::ImpactMedium);
        ContactSound(SoundIDs::SFX_SPRING_BOUNCE);
        JumpFromPositionToPostion(pad->StartPosition(), pad->EndPostion());
    }
}

// Without a level or a MultipleItem nothing changes, and multipleNum keeps its earlier value.
// Otherwise the level is told the number before a win is declared: ID 2 is reported and the run
// goes on, ID 3 is reported and then wins.
void Character::LandOnPlatform(engine::Rigidbody& platformBody) {
    Level* runLevel = level.Get();
    auto* platform = platformBody.GetSceneObject().GetComponent<MultipleItem>();
    if (!runLevel || !platform) return;
    platform->OnMultiple();
    multipleNum = platform->GetID();
    if (engine::Trace::Enabled())
        engine::Trace::Emit("multiple", {{"object", platform->Name()}, {"mul", multipleNum}});
    runLevel->OnMultiple(multipleNum);
    char text[32];
    std::snprintf(text, sizeof text, "multipleLayer: %d", multipleNum);
    engine::Log::Error(text);
    if (multipleNum >= WINNING_MULTIPLE) TriggerWin();
}

// The obstacle's active flag means "already hit". It is set before the cost is taken, so another
// collider of the same obstacle costs nothing. With GetHP() at 2.5 the level gets AddWater(-2.5)
// and shows "-2.5" at the obstacle.
void Character::Stumble(engine::Rigidbody& obstacleBody) {
    auto* obstacle = obstacleBody.GetSceneObject().GetComponent<LosingWaterItem>();
    if (!obstacle || obstacle->IsActive()) return;
    obstacle->SetActive(true);
    const float cost = obstacle->GetHP();
    const std::string text = CostText(cost);
    if (engine::Trace::Enabled())
        engine::Trace::Emit("obstacle", {{"object", obstacle->Name()}, {"cost", cost}, {"text", text}});
    OnTriggerStumble(cost);
    if (Level* runLevel = level.Get())
        runLevel->OnShowNotificationText(text, obstacle->GetTransform().Position(), 0, false);
}

// Expects the loss as a positive amount and negates it here. The stumble animation and the drops
// play even when there is no level to take water from.
void Character::OnTriggerStumble(float loss) {
    if (Level* runLevel = level.Get()) runLevel->AddWater(-loss);
    Fire("stumble");
    if (engine::ParticleSystem* drops = waterDropFX.Get()) drops->Play(true);
}

// Solid hits kill on the death layer only, whereas triggers also kill on the active zone layer.
// Any other contact, even one without a collider, ends a jump in progress.
void Character::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider && OnLayer(collision.collider->Layer(), deathZoneLayer)) {
        TriggerDead();
        ContactHaptic(Quillo::UIFeedbackType::ImpactHeavy);
        return;
    }
    if (isJumping) DisableJump();
}

}  // namespace Drizzle
