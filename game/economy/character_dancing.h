// The showcase character of the game scene and the camera that frames it: shown dancing or sad on
// the result screen, and in a close-up while the shop is open.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "game/core/singletons.h"

// Hidden except while the shop is open or the result screen shows it. Its camera is shown and
// hidden with it: it draws the showcase over the level, so it must not cover the level otherwise.
// The home arrangement (character local position and depth-axis scale, camera world position and
// local angles) is captured once, at creation.
class CharacterDancing : public SingletonComponent<CharacterDancing> {
public:
    engine::Ref<engine::SceneObject> objCharacter;
    engine::Ref<engine::SceneObject> camObject;
    engine::Ref<engine::Animator> animator;

    void OnShow(bool isShow, bool isWin);
    void OnShop(bool isShow);

protected:
    void AwakeSingleton() override;

private:
    void SetShown(bool shown);
    void Arrange(engine::Vec3 position, float scale, engine::Vec3 camPosition, engine::Vec3 camAngles);
    void GoHome() { Arrange(currentPosition, currentScale, currentCamPos, currentRotate); }

    engine::Vec3 currentCamPos;
    engine::Vec3 currentRotate;
    engine::Vec3 shopCamPos{0, 4.48f, 0};
    engine::Vec3 shopRotate{30, 0, 0};
    engine::Vec3 currentPosition;
    float currentScale = 1;
    engine::Vec3 shopPosition{0, 2.23f, 5};
    float shopScale = 9.5f;
};

namespace GeneralGame {
void RegisterCharacterDancingTypes();
}  // namespace GeneralGame
