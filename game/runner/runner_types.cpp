/*
 * Gives the runner's level, character, shooting and track components the names that scene data
 * uses for them, their fields and their callable methods. RegisterRunnerTypes is the entry: it
 * passes a first-call guard, then runs the four group functions in turn. Each chain hands its
 * entries to a reflection object as it is built. A string is the data's key, spelling included, so
 * it has to stay when a member is renamed.
 */
#include "game/runner/runner_types.h"

#include "engine/core/first_call.h"
#include "engine/core/reflect.h"
#include "game/runner/butllet_item.h"
#include "game/runner/camera_shake.h"
#include "game/runner/character.h"
#include "game/runner/character_animation_callback.h"
#include "game/runner/collectable_item.h"
#include "game/runner/detect_shooting.h"
#include "game/runner/end_flower.h"
#include "game/runner/level.h"
#include "game/runner/particle_system_life_check.h"
#include "game/runner/pet_item.h"
#include "game/runner/section_item.h"
#include "game/runner/water_effect_item.h"
#include "game/runner/watering_item.h"

namespace Drizzle {

namespace {

// The level has its own helper, ReflectLevel, while items in it go through ReflectLevelItem and
// other components use engine::Reflect directly.
void RegisterLevel() {
    Base::ReflectLevel<Level>("Drizzle::Level")
        .Field("mainCharacter", &Level::mainCharacter)
        .Field("brainCam", &Level::brainCam)
        .Field("followingVC", &Level::followingVC)
        .Field("startVC", &Level::startVC)
        .Field("endVC", &Level::endVC)
        .Field("jumpUpVC", &Level::jumpUpVC)
        .Field("jumpDownVC", &Level::jumpDownVC)
        .Field("_camShake", &Level::_camShake)
        .Field("thePet", &Level::thePet)
        .Field("tfCamera", &Level::tfCamera)
        .Field("tfSections", &Level::tfSections)
        .Field("endSection", &Level::endSection)
        .Field("endFlower", &Level::endFlower)
        .Field("templateNotification", &Level::templateNotification)
        .Method("OnReorderSection", &Level::OnReorderSection);
}

// The two footprint methods are registered on both Character and CharacterAnimationCallback; each
// entry binds its own class's method, so a rename touches both chains.
void RegisterCharacter() {
    Base::ReflectLevelItem<Character>("Drizzle::Character")
        .Field("animator", &Character::animator)
        .Field("display", &Character::display)
        .Field("waterFX", &Character::waterFX)
        .Field("waterDropFX", &Character::waterDropFX)
        .Field("tfFootsprinLeft", &Character::tfFootsprinLeft)
        .Field("tfFootsprintRight", &Character::tfFootsprintRight)
        .Field("objFootprint", &Character::objFootprint)
        .Field("dissolveSP", &Character::dissolveSP)
        .Field("meshRenderer", &Character::meshRenderer)
        .Field("objFly", &Character::objFly)
        .Field("txtDebug", &Character::txtDebug)
        .Field("skinnedMeshRenderer", &Character::skinnedMeshRenderer)
        .Field("tfDogPos", &Character::tfDogPos)
        .Field("objPet", &Character::objPet)
        .Field("ShootPower", &Character::ShootPower)
        .Field("MaxHeighBonusJump", &Character::MaxHeighBonusJump)
        .Field("DetalTimeShoot", &Character::DetalTimeShoot)
        .Method("OnLeftFootprint", &Character::OnLeftFootprint)
        .Method("OnRightFootprint", &Character::OnRightFootprint)
        .Method("OnDissapear", &Character::OnDissapear);
    Base::ReflectLevelItem<CharacterAnimationCallback>("Drizzle::CharacterAnimationCallback")
        .Field("_char", &CharacterAnimationCallback::_char)
        .Method("OnLeftFootprint", &CharacterAnimationCallback::OnLeftFootprint)
        .Method("OnRightFootprint", &CharacterAnimationCallback::OnRightFootprint)
        .Method("OnFallDown", &CharacterAnimationCallback::OnFallDown);
    // PetItem derives straight from engine::Component, so it uses the plain reflection type.
    // MOVE_SPEED is a static constant with no pointer to member, so it cannot be listed as a field
    // this way.
    engine::Reflect<PetItem>("Drizzle::PetItem")
        .Field("transformFollow", &PetItem::transformFollow)
        .Field("animator", &PetItem::animator)
        .Method("OnRun", &PetItem::OnRun);
    engine::Reflect<CameraShake>("Drizzle::CameraShake")
        .Field("camTransform", &CameraShake::camTransform)
        .Field("shakeAmount", &CameraShake::shakeAmount)
        .Field("decreaseFactor", &CameraShake::decreaseFactor)
        .Field("originalPos", &CameraShake::originalPos);
}

void RegisterShooting() {
    Base::ReflectLevelItem<DetectShooting>("Drizzle::DetectShooting")
        .Field("mainCharater", &DetectShooting::mainCharater)
        .Field("objDisplay", &DetectShooting::objDisplay)
        .Field("tfMoving", &DetectShooting::tfMoving);
    Base::ReflectLevelItem<ButlletItem>("Drizzle::ButlletItem")
        .Field("body", &ButlletItem::body)
        .Field("trail", &ButlletItem::trail)
        .Field("Power", &ButlletItem::Power)
        .Field("timeAvailable", &ButlletItem::timeAvailable)
        .Method("OnDie", &ButlletItem::OnDie);
    // The member delayPutback is left out: it holds the id of a running routine, which means
    // nothing in saved data. OnShowEffect also starts the countdown that returns the splash to its
    // pool.
    Base::ReflectLevelItem<WaterEffectItem>("Drizzle::WaterEffectItem")
        .Field("particleWater", &WaterEffectItem::particleWater)
        .Method("OnShowEffect", &WaterEffectItem::OnShowEffect);
    // ItemStoppedCallback is a function pointer set in code, so it has no entry. The reference
    // pSystem may stay unset, as Awake then looks for a system with GetComponent.
    engine::Reflect<ParticleSystemLifeCheck>("Drizzle::ParticleSystemLifeCheck")
        .Field("pSystem", &ParticleSystemLifeCheck::pSystem)
        .Method("Play", &ParticleSystemLifeCheck::Play)
        .Method("Stop", &ParticleSystemLifeCheck::Stop);
}

// The base WateringItem is registered as a type in its own right, so a plain target can be placed
// without a subclass.
void RegisterTrack() {
    // These six entries match the ones ReflectTarget gives the subclasses. An entry added to one
    // list does not appear in the other, so a new base field belongs in both.
    Base::ReflectLevelItem<WateringItem>("Drizzle::WateringItem")
        .Field("HP", &WateringItem::HP)
        .Field("bonusMoney", &WateringItem::bonusMoney)
        .Field("objColorChange", &WateringItem::objColorChange)
        .Field("flashColor", &WateringItem::flashColor)
        .Field("animationPauseVC", &WateringItem::animationPauseVC)
        .Method("OnAnimationDone", &WateringItem::OnAnimationDone);
    Base::ReflectLevelItem<CollectableItem>("Drizzle::CollectableItem")
        .Field("amount", &CollectableItem::amount)
        .Field("objEffect", &CollectableItem::objEffect);
    Base::ReflectLevelItem<SectionItem>("Drizzle::SectionItem").Field("Distance", &SectionItem::Distance);
}

}  // namespace

// A repeat call returns at the guard before any group runs.
void RegisterRunnerTypes() {
    if (!engine::FirstCallOf<&RegisterRunnerTypes>()) return;
    RegisterLevel();
    RegisterCharacter();
    RegisterShooting();
    RegisterTrack();
}

}  // namespace Drizzle
