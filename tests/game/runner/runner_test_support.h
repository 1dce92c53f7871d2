// The runner tests' fixture: a runner level built in code (level, character with its body and
// display, camera brain and the five cameras, camera shake), ticked by hand as Game ticks it.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/camera_brain.h"
#include "engine/anim/virtual_camera.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "game/runner/camera_shake.h"
#include "game/runner/character.h"
#include "game/runner/level.h"
#include "game/runner/runner_types.h"
#include "game/ui/ui_layer.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_types.h"
#include "tests/game/platform/game_test_support.h"

namespace game_test {

// Builds a playable runner level with no scene file or template, and drives it frame by frame from
// the test. The constructor registers the types, makes a scene, then builds views, character and
// level in that order, because the level is handed the finished character. It does not begin the
// level: a test calls Begin first, then StartRun to get to PLAYING, then Tick or TickUntil. Press
// and Drag hand pointer events straight to the level, without a raycast through the UI. The
// level's win and lose actions feed two counters that a test can read at the end.
class RunnerTest : public GameTest {
protected:
    // The step handed to UpdateLevel, and the unit in which TickUntil turns ticks into seconds.
    static constexpr float DT = 1.0f / 60.0f;

    RunnerTest() {
        GeneralGame::RegisterUITypes();
        engine::RegisterPhysicsTypes();
        Drizzle::RegisterRunnerTypes();
        engine::SceneManager::Get().CreateScene("level");
        BuildViews();
        BuildCharacter();
        BuildLevel();
        level->winAction = [this] { ++wins; };
        level->loseAction = [this] { ++losses; };
    }

    // The view manager: the run starts only from a touch while it is there and idle.
    void BuildViews() {
        engine::SceneObject* root = engine::SceneObject::Create("UI");
        root->AddComponent<engine::RectTransform>()->sizeDelta = {1080, 1920};
        views = root->AddComponent<UIManager>();
        const char* names[] = {"Background", "Foreground", "Overlay", "Logo"};
        // Takes one name per layer, so the list above must have at least UI_LAYER_COUNT entries.
        for (size_t i = 0; i < UI_LAYER_COUNT; ++i) {
            auto* rect = engine::SceneObject::Create(names[i], &root->GetTransform())
                             ->AddComponent<engine::RectTransform>();
            // Anchors at opposite corners with no extra size stretch the layer over the whole 1080
            // by 1920 root.
            rect->anchorMin = {0, 0};
            rect->anchorMax = {1, 1};
            rect->sizeDelta = {0, 0};
            views->LayerTransforms[i] = rect;
        }
    }

    void BuildCharacter() {
        engine::SceneObject* root = engine::SceneObject::Create("Character");
        body = root->AddComponent<engine::Rigidbody>();
        // This fixture builds no floor, so with gravity on the body would fall away during the
        // ticks.
        body->SetUseGravity(false);
        body->SetFreezeRotation(true, true, true);
        display = engine::SceneObject::Create("Display", &root->GetTransform());
        // The collider sits on the display child while the body sits on the root, so the shape
        // follows the display when it moves sideways under the root.
        display->AddComponent<engine::CapsuleCollider>();
        character = root->AddComponent<Drizzle::Character>();
        character->display = display;
        character->tfDogPos = engine::SceneObject::Create("DogPos", &root->GetTransform());
    }

    engine::VirtualCamera* Camera(const char* name, int priority) {
        auto* vcam = engine::SceneObject::Create(name)->AddComponent<engine::VirtualCamera>();
        vcam->priority = priority;
        return vcam;
    }

    void BuildLevel() {
        engine::SceneObject* rig = engine::SceneObject::Create("CameraRig");
        brain = rig->AddComponent<engine::CameraBrain>();
        // A blend of one second is about 60 ticks, far below the 20 second limit StartRun waits
        // with.
        brain->defaultBlendTime = 1.0f;
        shake =
            engine::SceneObject::Create("Camera", &rig->GetTransform())->AddComponent<Drizzle::CameraShake>();
        level = engine::SceneObject::Create("Level")->AddComponent<Drizzle::Level>();
        level->mainCharacter = character;
        level->brainCam = brain;
        // The start camera is the one that begins above the others, 10 against 0.
        level->startVC = Camera("StartVC", 10);
        level->followingVC = Camera("FollowingVC", 0);
        level->endVC = Camera("EndVC", 0);
        level->jumpUpVC = Camera("JumpUpVC", 0);
        level->jumpDownVC = Camera("JumpDownVC", 0);
        level->_camShake = shake;
        end = engine::SceneObject::Create("End");
        end->GetTransform().SetPosition({0, 0, 100});
        level->endSection = end;
    }

    // Game's part: begin, then per frame the level's update after the engine's frame.
    void Begin() {
        Frames(1);
        level->BeginLevel(false);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            level->UpdateLevel(DT);
        }
    }
    // Seconds of ticks until `done` holds (at most `limit`).
    float TickUntil(const std::function<bool()>& done, float limit = 20) {
        // The condition is tested before the first tick, so one that already holds returns 0.
        // Running into the limit is not reported as a failure: the result is then about `limit`,
        // and the caller has to check the condition itself.
        int frames = 0;
        while (!done() && frames * DT < limit) {
            Tick();
            ++frames;
        }
        return static_cast<float>(frames) * DT;
    }

    // A drag is the distance between these two points: Press passes the same point twice, while
    // Drag(0, 2) gives a press at x 0 and a pointer now at x 2.
    engine::PointerEventData Pointer(engine::Vec3 press, engine::Vec3 current) {
        engine::PointerEventData pointer;
        pointer.pointerPressRaycast.worldPosition = press;
        pointer.pointerCurrentRaycast.worldPosition = current;
        return pointer;
    }
    void Press(float x) {
        auto pointer = Pointer({x, 0, 0}, {x, 0, 0});
        level->OnPointerDown(pointer);
    }
    void Drag(float pressX, float x) {
        auto pointer = Pointer({pressX, 0, 0}, {x, 0, 0});
        level->OnDrag(pointer);
    }
    // A touch, then the camera switch run out: the level is PLAYING.
    void StartRun() {
        // Needs Begin to have run, which it does not do itself. The wait's result is dropped, so a
        // level that never gets to PLAYING shows up in the test's later checks.
        Press(0);
        TickUntil([this] { return level->IsPlaying(); });
    }
    // Measured inside the character's root, so movement of the root itself does not show here.
    float DisplayX() const { return display->GetTransform().LocalPosition().x; }

    Drizzle::Level* level = nullptr;
    Drizzle::Character* character = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::SceneObject* display = nullptr;
    engine::SceneObject* end = nullptr;
    engine::CameraBrain* brain = nullptr;
    Drizzle::CameraShake* shake = nullptr;
    UIManager* views = nullptr;
    int wins = 0;
    int losses = 0;
};

}  // namespace game_test
