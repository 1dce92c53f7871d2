// The fixture of the runner item tests: a runner level with its character on the game's own
// layers, a sound system that beeps, a haptic-tracing platform, and helpers to build the things
// the character and the targets meet.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/audio_types.h"
#include "game/audio/sound_system.h"
#include "game/core/core_types.h"
#include "game/platform/game_application_desktop.h"
#include "game/runner/butllet_item.h"
#include "game/runner/character.h"
#include "game/runner/level.h"
#include "game/runner/runner_item_types.h"
#include "game/runner/runner_services.h"
#include "game/runner/runner_types.h"
#include "tests/game/platform/game_test_support.h"

namespace game_test {

class RunnerItemsTest : public GameTest {
protected:
    RunnerItemsTest()
        : GameTest({DRIZZLE_ASSETS_DIR,
                    {std::filesystem::path(DRIZZLE_TEST_DATA_DIR) / "resources",
                     std::filesystem::path(DRIZZLE_GENERATED_ASSETS_DIR) / "resources"}}) {
        engine::RegisterAnimTypes();
        GeneralGame::RegisterAudioTypes();
        GeneralGame::RegisterCoreTypes();
        Drizzle::RegisterRunnerTypes();
        Drizzle::RegisterRunnerItemTypes();
        Quillo::GameApplication::SetPlatformImplementation(
            std::make_shared<Quillo::GameApplicationDesktop>());
        Drizzle::RunnerServices::SetMoneyHandler([this](int amount) { credited.push_back(amount); });
        MakeSoundSystem();
        level = engine::SceneObject::Create("Level")->AddComponent<Drizzle::Level>();
        RemakeCharacter();
    }
    ~RunnerItemsTest() override { Drizzle::RunnerServices::SetMoneyHandler({}); }

    // Begins the level with `water` in the tank and forgets the trace so far.
    void Begin(float water = 10) {
        level->BeginLevel(false);
        level->AddWater(water);
        TakeTrace();
    }
    void Play() { level->state = Drizzle::Level::State::PLAYING; }

    // A trigger collider on `layer`, tagged `tag`, on a kinematic body of its own when `withBody`.
    engine::SceneObject* Thing(const std::string& name, const std::string& tag = "Untagged",
                               const std::string& layer = "Default", bool withBody = true) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->SetTag(tag);
        object->SetLayer(engine::Layers::NameToLayer(layer));
        object->AddComponent<engine::BoxCollider>()->isTrigger = true;
        if (withBody) object->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        return object;
    }
    engine::Collider& ColliderOf(engine::SceneObject* object) {
        return *object->GetComponent<engine::Collider>();
    }
    void Touch(engine::SceneObject* object) { character->OnTriggerEnter(ColliderOf(object)); }

    // A bullet in flight, as the character fires it.
    Drizzle::ButlletItem* Bullet() {
        engine::SceneObject* object = Thing("Bullet", "Bullet", "Bullet", true);
        auto* bullet = object->AddComponent<Drizzle::ButlletItem>();
        bullet->s = Drizzle::ButlletItem::Status::SHOOT;
        return bullet;
    }

    engine::Animator* TriggerAnimator(engine::SceneObject* on) {
        auto* animator = on->AddComponent<engine::Animator>();
        animator->controller = engine::Resources::Load<engine::AnimatorController>("Test/Triggers");
        EXPECT_TRUE(animator->controller) << "Test/Triggers";
        return animator;
    }
    static std::string StateOf(const engine::Animator* animator) {
        return animator->GetCurrentStateInfo().name;
    }

    // Sounds, haptics, water, money and item events of the trace, in order, as "kind value".
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out;
        for (const auto& e : TakeTrace()) {
            const std::string kind = e["ev"];
            if (kind == "sound") out.push_back("sound " + e["id"].get<std::string>());
            if (kind == "haptic") out.push_back("haptic " + e["type"].get<std::string>());
            if (kind == "water") out.push_back("water " + e["amount"].dump());
            if (kind == "obstacle") out.push_back("obstacle " + e["text"].get<std::string>());
            if (kind == "pickup" || kind == "target_done" || kind == "multiple") out.push_back(kind);
        }
        return out;
    }

    Drizzle::Level* level = nullptr;
    Drizzle::Character* character = nullptr;
    engine::Animator* characterAnimator = nullptr;
    std::vector<int> credited;  // what reached the stored balance

    // A fresh character for `level`.
    void RemakeCharacter() {
        engine::SceneObject* root = engine::SceneObject::Create("Character");
        root->SetTag("Player");
        root->SetLayer(engine::Layers::NameToLayer("Player"));
        root->AddComponent<engine::CapsuleCollider>();
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        engine::SceneObject* display = engine::SceneObject::Create("Display", &root->GetTransform());
        character = root->AddComponent<Drizzle::Character>();
        character->display = display;
        characterAnimator = TriggerAnimator(display);
        character->animator = characterAnimator;
        level->mainCharacter = character;
    }

private:
    // Plays every sound as a short beep, so each one reaches the trace.
    void MakeSoundSystem() {
        auto* sound = engine::SceneObject::Create("SoundSystem")->AddComponent<SoundSystem>();
        sound->SFXPlayerPreb = std::make_shared<engine::Template>(
            engine::Json::parse(
                R"({"name": "SFX", "components": [{"type": "AudioSource", "playOnAwake": false}]})"),
            "test");
        sound->clips.assign(SOUND_ID_COUNT,
                            engine::AudioClip::Create("beep", std::vector<float>(480, 0.1f), 1, 48000));
        Frames(1);
    }
};

}  // namespace game_test
