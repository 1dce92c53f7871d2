// Scene data names of the targets, obstacles, pickups and end-of-level items.
#include "game/runner/runner_item_types.h"

#include "engine/core/first_call.h"
#include "game/level/level_item_generic.h"
#include "game/runner/attack_plant.h"
#include "game/runner/bonus_item.h"
#include "game/runner/coin_item_3d.h"
#include "game/runner/collectable_item.h"
#include "game/runner/door_auto_item.h"
#include "game/runner/end_bonus_item.h"
#include "game/runner/end_flower.h"
#include "game/runner/extra_water_tree.h"
#include "game/runner/fence_obstacle_item.h"
#include "game/runner/fire_item.h"
#include "game/runner/grow_tree.h"
#include "game/runner/health_bar.h"
#include "game/runner/lance_item.h"
#include "game/runner/multiple_item.h"
#include "game/runner/mushroom_item.h"
#include "game/runner/oil_item.h"
#include "game/runner/rotate_wood_item.h"
#include "game/runner/spring_bounce_tree.h"
#include "game/runner/target_health_bar.h"
#include "game/runner/wall_of_cubes.h"
#include "game/runner/water_wheel_item.h"

namespace Drizzle {

namespace {

// A target's type with the base target's fields and its animation event.
template <class T>
engine::Reflect<T> ReflectTarget(const char* name) {
    // T must derive from WateringItem, or the casts below do not compile. A new target gets these
    // entries by registering through here, so its own chain lists just what it adds.
    auto reflect = Base::ReflectLevelItem<T>(name);
    // A pointer to HP has WateringItem as its class, so the cast makes it a member pointer of T,
    // the type being reflected. OnAnimationDone is virtual, and a call through its member pointer
    // still reaches an override in T.
    reflect.Field("HP", static_cast<int32_t T::*>(&WateringItem::HP))
        .Field("bonusMoney", static_cast<int32_t T::*>(&WateringItem::bonusMoney))
        .Field("objColorChange",
               static_cast<engine::Ref<engine::SceneObject> T::*>(&WateringItem::objColorChange))
        .Field("flashColor", static_cast<engine::Color T::*>(&WateringItem::flashColor))
        .Field("animationPauseVC",
               static_cast<engine::Ref<engine::VirtualCamera> T::*>(&WateringItem::animationPauseVC))
        .Method("OnAnimationDone", static_cast<void (T::*)()>(&WateringItem::OnAnimationDone));
    // Handed back so that the caller can chain the subclass's own fields onto the same
    // registration.
    return reflect;
}

// An obstacle's type with the field it shares with the others; T must derive from LosingWaterItem
// for the cast to compile.
template <class T>
engine::Reflect<T> ReflectObstacle(const char* name) {
    auto reflect = Base::ReflectLevelItem<T>(name);
    reflect.Field("losingHP", static_cast<float T::*>(&LosingWaterItem::losingHP));
    return reflect;
}

// Each string is the key that scene data uses, spelling included, so a member can be renamed in
// C++ while its string has to stay.
void RegisterTargets() {
    ReflectTarget<ExtraWaterTree>("Drizzle::ExtraWaterTree");
    ReflectTarget<AttackPlant>("Drizzle::AttackPlant")
        .Field("objBox", &AttackPlant::objBox)
        .Field("objCollider", &AttackPlant::objCollider)
        .Field("animCam", &AttackPlant::animCam);
    ReflectTarget<FireItem>("Drizzle::FireItem")
        .Field("fireFXs", &FireItem::fireFXs)
        .Field("deadZone", &FireItem::deadZone)
        .Field("steamFX", &FireItem::steamFX);
    ReflectTarget<GrowTree>("Drizzle::GrowTree")
        .Field("tfTree", &GrowTree::tfTree)
        .Field("objDisable", &GrowTree::objDisable)
        .Field("objGrow", &GrowTree::objGrow)
        .Field("treeLength", &GrowTree::treeLength)
        .Method("OnGrowTree", &GrowTree::OnGrowTree);
    // The member progress is left out because it is run state: it starts at 1 and hits set it
    // through UpdateProgress.
    ReflectTarget<SpringBounceTree>("Drizzle::SpringBounceTree")
        .Field("boucingForce", &SpringBounceTree::boucingForce)
        .Field("triggerCollider", &SpringBounceTree::triggerCollider)
        .Field("triggerActive", &SpringBounceTree::triggerActive)
        .Field("objTrigger", &SpringBounceTree::objTrigger)
        .Field("springBoucing", &SpringBounceTree::springBoucing);
    // The members step, currentRotate and currentMove are left out: BeginLevel works them out from
    // startRotate and HP, so those two are what data sets.
    ReflectTarget<WaterWheelItem>("Drizzle::WaterWheelItem")
        .Field("tfRotate", &WaterWheelItem::tfRotate)
        .Field("startRotate", &WaterWheelItem::startRotate)
        .Field("animWheel", &WaterWheelItem::animWheel);
    ReflectTarget<OilItem>("Drizzle::OilItem")
        .Field("TimeMove", &OilItem::TimeMove)
        .Field("emoji", &OilItem::emoji)
        .Field("matComplete", &OilItem::matComplete)
        .Field("rend", &OilItem::rend)
        .Field("animDone", &OilItem::animDone)
        .Field("tfPos1", &OilItem::tfPos1)
        .Field("tfPos2", &OilItem::tfPos2)
        .Field("tfMoving", &OilItem::tfMoving);
    // The member explosionPos is left out since bullet hits set it, and the blast's power and
    // radius are constants of the class.
    ReflectTarget<WallOfCubes>("Drizzle::WallOfCubes")
        .Field("listBrick", &WallOfCubes::listBrick)
        .Field("body", &WallOfCubes::body)
        .Field("objTrigger", &WallOfCubes::objTrigger);
}

// Obstacles take losingHP from ReflectObstacle; the pickups and bars name their fields here.
void RegisterObstaclesAndPickups() {
    ReflectObstacle<FenceObstacleItem>("Drizzle::FenceObstacleItem");
    ReflectObstacle<DoorAutoItem>("Drizzle::DoorAutoItem").Field("animDoors", &DoorAutoItem::animDoors);
    // With tfDisplay unset the log keeps still, as UpdateLevel returns before turning it. At the
    // default roateSpeed of 5 degrees per second a full turn takes 72 seconds.
    ReflectObstacle<RotateWoodItem>("Drizzle::RotateWoodItem")
        .Field("tfDisplay", &RotateWoodItem::tfDisplay)
        .Field("roateSpeed", &RotateWoodItem::roateSpeed);
    ReflectObstacle<MushroomItem>("Drizzle::MushroomItem").Field("animMushroom", &MushroomItem::animMushroom);
    Base::ReflectLevelItem<CollectableItem>("Drizzle::CollectableItem")
        .Field("amount", &CollectableItem::amount)
        .Field("objEffect", &CollectableItem::objEffect);
    Base::ReflectLevelItem<BonusItem>("Drizzle::BonusItem")
        .Field("BonusNumber", &BonusItem::BonusNumber)
        .Field("bonusList", &BonusItem::bonusList)
        .Field("tfStartPoint", &BonusItem::tfStartPoint)
        .Field("tfEndPoint", &BonusItem::tfEndPoint)
        .Field("objExplode", &BonusItem::objExplode);
    Base::ReflectLevelItem<LanceItem>("Drizzle::LanceItem").Field("render", &LanceItem::render);
    // Registered apart from TargetHealthBar, which points at one of these and drives it through
    // Show, SetProgress and Hide.
    Base::ReflectLevelItem<HealthBar>("Drizzle::HealthBar")
        .Field("mask", &HealthBar::mask)
        .Field("maxDistance", &HealthBar::maxDistance)
        .Field("animator", &HealthBar::animator)
        .Field("bar", &HealthBar::bar)
        .Field("fullColor", &HealthBar::fullColor)
        .Field("emptyColor", &HealthBar::emptyColor)
        .Field("fillSpeed", &HealthBar::fillSpeed)
        .Field("nextProgress", &HealthBar::nextProgress)
        .Field("currentProgress", &HealthBar::currentProgress);
    // Progress shows only with both references set. The target can be any WateringItem subclass,
    // since just HP, currentTarget and IsComplete are read: 3 hits left of 4 give 0.75.
    Base::ReflectLevelItem<TargetHealthBar>("Drizzle::TargetHealthBar")
        .Field("target", &TargetHealthBar::target)
        .Field("bar", &TargetHealthBar::bar);
    // Reflected directly rather than through ReflectLevelItem, so nothing that helper adds reaches
    // this type.
    engine::Reflect<CoinItem3D>("Drizzle::CoinItem3D")
        .Field("objEffect", &CoinItem3D::objEffect)
        .Field("objDisplay", &CoinItem3D::objDisplay)
        .Field("InGameCoinEvent", &CoinItem3D::InGameCoinEvent);
}

// End items share no field list of their own, so a field common to them has to be added to each
// chain.
void RegisterEndOfLevel() {
    Base::ReflectLevelItem<EndFlower>("Drizzle::EndFlower")
        .Field("flowerAnimator", &EndFlower::flowerAnimator)
        .Field("mulAnimator", &EndFlower::mulAnimator)
        .Field("objMultiples", &EndFlower::objMultiples)
        .Field("tfEndPosition", &EndFlower::tfEndPosition)
        .Field("endCamera", &EndFlower::endCamera);
    Base::ReflectLevelItem<MultipleItem>("Drizzle::MultipleItem")
        .Field("txtPosition", &MultipleItem::txtPosition)
        .Field("objExplode", &MultipleItem::objExplode)
        .Field("platformRender", &MultipleItem::platformRender)
        .Field("tfPlatform", &MultipleItem::tfPlatform)
        .Field("ID", &MultipleItem::ID)
        .Field("colorList", &MultipleItem::colorList);
    Base::ReflectLevelItem<EndBonusItem>("Drizzle::EndBonusItem")
        .Field("listBonus", &EndBonusItem::listBonus);
}

}  // namespace

// The guard is keyed by this function, so it is separate from the one in RegisterRunnerTypes:
// running either leaves the other still to be called.
void RegisterRunnerItemTypes() {
    if (!engine::FirstCallOf<&RegisterRunnerItemTypes>()) return;
    RegisterTargets();
    RegisterObstaclesAndPickups();
    RegisterEndOfLevel();
}

}  // namespace Drizzle
