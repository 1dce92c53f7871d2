/*
 * Trigger events keep the target list, and each fixed step moves the volume to tfMoving and
 * recounts the unfinished targets. The wish to shoot is therefore polled, which also catches
 * targets that finish or vanish without leaving the volume. Only a change of the wish reaches the
 * tint and the character.
 */
#include "game/runner/detect_shooting.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/runner/character.h"
#include "game/runner/watering_item.h"

namespace Drizzle {

namespace {
constexpr float TINT_SECONDS = 0.1f;
constexpr size_t LIST_CAPACITY = 16;
}  // namespace

void DetectShooting::Awake() {
    LevelItem::Awake();
    listObjects.reserve(LIST_CAPACITY);
}

void DetectShooting::BeginLevel() {
    LevelItem::BeginLevel();
    // The aim gets its own material now rather than at its first tint, mid-run.
    if (engine::SceneObject* shown = objDisplay.Get()) {
        if (engine::Renderer* renderer = shown->GetComponent<engine::Renderer>())
            renderer->SetMaterialColor("_Color", renderer->GetMaterialColor());
    }
    Character* character = mainCharater.Get();
    engine::Transform* parent = GetTransform().Parent();
    // Freed from the character's root, so that the root's motion doesn't carry it as well;
    // tfMoving alone then sets its position.
    if (character && parent && parent == character->GetTransform().Root())
        GetTransform().SetParent(nullptr, true);
}

void DetectShooting::FixedUpdateLevel(float dt) {
    LevelItem::FixedUpdateLevel(dt);
    if (engine::SceneObject* follow = tfMoving.Get())
        GetTransform().SetPosition(follow->GetTransform().Position());
    CheckList();
}

void DetectShooting::CheckList() {
    int count = 0;
    for (const engine::Ref<WateringItem>& entry : listObjects) {
        if (WateringItem* target = entry.Get(); target && !target->IsComplete()) ++count;
    }
    SetShoot(count > 0);
}

void DetectShooting::SetShoot(bool value) {
    // CheckList() calls this every fixed step; without this test the tint would restart each time
    // and never finish.
    if (value == isShoot) return;
    isShoot = value;
    if (engine::SceneObject* shown = objDisplay.Get()) {
        // The old tween shares tintFrom and tintTo, so it must stop before they change. Starting
        // from the current colour avoids a jump: halfway from white to red, the way back begins at
        // (1, 0.5, 0.5).
        engine::Tween::Kill(*shown);
        if (engine::Renderer* renderer = shown->GetComponent<engine::Renderer>()) {
            tintFrom = renderer->GetMaterialColor();
            tintTo = value ? engine::Color{1, 0, 0, tintFrom.a} : engine::Color{1, 1, 1, tintFrom.a};
            engine::Tween::Value(
                0, 1, TINT_SECONDS,
                [this, renderer](float t) {
                    renderer->SetMaterialColor("_Color", engine::Color::Lerp(tintFrom, tintTo, t));
                },
                shown);
        }
    }
    if (Character* character = mainCharater.Get()) character->OnSetAutoShoot(value);
}

WateringItem* DetectShooting::TargetOf(engine::Collider& other) {
    engine::Rigidbody* body = other.AttachedRigidbody();
    if (!body || !body->GetSceneObject().CompareTag("Shooting")) return nullptr;
    return body->GetSceneObject().GetComponent<WateringItem>();
}

void DetectShooting::OnTriggerEnter(engine::Collider& other) {
    if (WateringItem* target = TargetOf(other)) listObjects.emplace_back(target);
}

void DetectShooting::OnTriggerExit(engine::Collider& other) {
    WateringItem* target = TargetOf(other);
    if (!target) return;
    // Removes one entry only: a target that entered with two colliders stays listed until both
    // have left.
    auto it = std::find(listObjects.begin(), listObjects.end(), target);
    if (it != listObjects.end()) listObjects.erase(it);
}

}  // namespace Drizzle
