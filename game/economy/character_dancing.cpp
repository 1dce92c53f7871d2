/*
 * Shows and hides a character together with its camera object, and places the two for the screen
 * that uses them. AwakeSingleton hides the pair and records its starting placement. OnShow adds an
 * animation trigger for a win or a loss, while OnShop uses the separate shop placement. References
 * are checked at each use, so a missing object is skipped.
 */
#include "game/economy/character_dancing.h"

#include "engine/core/reflect.h"

void CharacterDancing::AwakeSingleton() {
    SetShown(false);
    if (engine::SceneObject* character = objCharacter.Get()) {
        currentPosition = character->GetTransform().LocalPosition();
        // One axis is enough for a uniform scale, the kind that Arrange writes.
        currentScale = character->GetTransform().LocalScale().z;
    }
    if (engine::SceneObject* camera = camObject.Get()) {
        // The camera's position is in world space and its angles are local, matching what Arrange
        // sets.
        currentCamPos = camera->GetTransform().Position();
        currentRotate = camera->GetTransform().LocalEulerAngles();
    }
}

void CharacterDancing::OnShow(bool isShow, bool isWin) {
    SetShown(isShow);
    GoHome();
    // Set after SetShown, so a character being shown is already active when the trigger reaches
    // its animator.
    if (engine::Animator* live = animator.Get()) live->SetTrigger(isWin ? "idle" : "sald");
}

void CharacterDancing::OnShop(bool isShow) {
    if (isShow)
        Arrange(shopPosition, shopScale, shopCamPos, shopRotate);
    else
        GoHome();
    // Comes last, so the pair is in place before it becomes visible.
    SetShown(isShow);
}

void CharacterDancing::SetShown(bool shown) {
    if (engine::SceneObject* character = objCharacter.Get()) character->SetActive(shown);
    if (engine::SceneObject* camera = camObject.Get()) camera->SetActive(shown);
}

void CharacterDancing::Arrange(engine::Vec3 position, float scale, engine::Vec3 camPosition,
                               engine::Vec3 camAngles) {
    if (engine::SceneObject* character = objCharacter.Get()) {
        character->GetTransform().SetLocalPosition(position);
        character->GetTransform().SetLocalScale({scale, scale, scale});
    }
    if (engine::SceneObject* camera = camObject.Get()) {
        camera->GetTransform().SetPosition(camPosition);
        camera->GetTransform().SetLocalEulerAngles(camAngles);
    }
}

namespace GeneralGame {

void RegisterCharacterDancingTypes() {
    engine::Reflect<CharacterDancing>("CharacterDancing")
        .Field("objCharacter", &CharacterDancing::objCharacter)
        .Field("camObject", &CharacterDancing::camObject)
        .Field("animator", &CharacterDancing::animator)
        .Method("OnShop", &CharacterDancing::OnShop);
}

}  // namespace GeneralGame
