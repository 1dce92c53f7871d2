/*
 * Loads, unloads and searches scenes, instantiates templates and releases cached assets. The
 * asynchronous calls leave their work to later frames, so tests advance with Frames before they
 * read the outcome from the returned operation or the scene manager. Recorder values stand in for
 * object identity: comparing them shows both which objects were found and in what order.
 */
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "test_types.h"

namespace engine::test {
namespace {

class SceneTest : public EngineTest {
protected:
    SceneManager& scenes() { return SceneManager::Get(); }
    std::vector<int> Values(bool includeInactive) {
        std::vector<int> out;
        for (Recorder* r : scenes().FindObjectsOfType<Recorder>(includeInactive)) out.push_back(r->value);
        return out;
    }
};

TEST_F(SceneTest, AdditiveLoadAndUnloadReportDoneOverFrames) {
    struct Asker : Component {
        AsyncOperationPtr first, second;
        void Update() override {
            // Asks once only, so both loads are requested in the middle of frame 1.
            if (first) return;
            first = SceneManager::Get().LoadSceneAsync("first");
            second = SceneManager::Get().LoadSceneAsync("second");
        }
    };
    auto* asker = SceneObject::Create("Asker", scenes().CreateScene("host"))->AddComponent<Asker>();
    Frames(1);
    auto first = asker->first, second = asker->second;
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->IsDone()) << "a load asked for in a frame finishes at the end of the next";
    // Frame 1 took the requests and frame 2 finishes them, so until then only the host counts.
    EXPECT_EQ(scenes().SceneCount(), 1u);
    Frames(1);
    ASSERT_TRUE(first->IsDone() && second->IsDone());
    SceneObject::DestroyImmediate(&asker->GetSceneObject());
    scenes().UnloadSceneAsync("host");
    Frames(2);
    EXPECT_EQ(scenes().SceneCount(), 2u);
    EXPECT_EQ(scenes().ActiveScene()->Name(), "first") << "the host was active and went away";

    auto unload = scenes().UnloadSceneAsync("first");
    ASSERT_TRUE(unload);
    EXPECT_EQ(scenes().UnloadSceneAsync("first"), nullptr) << "already unloading";
    Frames(2);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(scenes().SceneCount(), 1u);
    EXPECT_EQ(scenes().ActiveScene()->Name(), "second");
    EXPECT_EQ(scenes().UnloadSceneAsync("first"), nullptr) << "no operation for a scene not loaded";
}

TEST_F(SceneTest, FindByTypeWalksScenesInOrderParentsFirst) {
    scenes().LoadSceneAsync("first");
    scenes().LoadSceneAsync("second");
    Frames(2);
    // The scene "first" holds 1, 2 and 7, and "second" holds 3. The recorder with 2 is inactive,
    // so it appears only when inactive ones are asked for.
    EXPECT_EQ(Values(false), (std::vector<int>{1, 7, 3}));
    EXPECT_EQ(Values(true), (std::vector<int>{1, 2, 7, 3}));
}

TEST_F(SceneTest, PersistentObjectsSurviveUnload) {
    Scene* scene = scenes().LoadSceneNow("second");
    ASSERT_TRUE(scene);
    SceneObject* gamma = scene->RootObjects().front();
    // Moves the object into the persistent scene, so the unload does not take it and the pointer
    // stays good.
    SceneObject::DontDestroyOnLoad(gamma);
    scenes().UnloadSceneAsync(scene);
    Frames(2);
    EXPECT_EQ(Values(false), (std::vector<int>{3}));
    EXPECT_EQ(gamma->GetScene(), scenes().PersistentScene());
}

TEST_F(SceneTest, UnknownOrBrokenScenesFailWithoutLeftovers) {
    auto unknown = scenes().LoadSceneAsync("nowhere");
    // An unknown name has failed by the time the call returns; the other two are checked after the
    // frames that carry out a load.
    EXPECT_TRUE(unknown->IsDone() && unknown->Failed());
    auto broken = scenes().LoadSceneAsync("broken");
    auto missing = scenes().LoadSceneAsync("missing_file");
    Frames(2);
    EXPECT_TRUE(broken->Failed());
    EXPECT_NE(broken->Error().find("field 'Test.Recorder.value'"), std::string::npos) << broken->Error();
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(scenes().SceneCount(), 0u);
    EXPECT_TRUE(Journal().empty()) << "no hook ran for the objects of a refused file";
}

TEST_F(SceneTest, InstantiateTemplateUnderParentResolvesItsReferences) {
    SceneObject* parent = SceneObject::Create("Holder");
    parent->GetTransform().SetPosition({0, 0, 10});
    auto widget = Resources::Load<Template>("Parts/Widget");
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget, Resources::Load<Template>("Parts/Widget")) << "cached";
    SceneObject* made = Instantiate(widget, &parent->GetTransform());
    ASSERT_TRUE(made);
    auto* linker = made->GetComponent<Linker>();
    ASSERT_TRUE(linker);
    // References inside the template must point into the new copy, so self is the very object
    // returned.
    EXPECT_EQ(linker->self.Get(), made);
    EXPECT_EQ(linker->target->Name(), "Knob");
    EXPECT_EQ(linker->knob->value, 5);
    EXPECT_FLOAT_EQ(linker->target->GetTransform().Position().z, 10.0f);
    EXPECT_EQ(made->Path(), "Holder/Widget");
}

TEST_F(SceneTest, UnusedAssetsAreReleasedAfterTheOperation) {
    {
        // The block ends the handle's life, so this test no longer holds the widget when the
        // release runs.
        auto widget = Resources::Load<Template>("Parts/Widget");
        EXPECT_EQ(Resources::Load<Template>("Parts/Nothing"), nullptr);
    }
    // One entry for the widget and one for the path that was not found.
    EXPECT_EQ(engine.Resources().CachedCount(), 2u);
    auto op = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(op->IsDone());
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(engine.Resources().CachedCount(), 1u) << "the widget went; the remembered miss stays";

    auto kept = Resources::Load<Asset>("Parts/Settings");  // holds the widget
    Resources::UnloadUnusedAssets();
    Frames(1);
    EXPECT_EQ(Resources::Load<Asset>("Parts/Settings"), kept);
    // The miss, the settings and the widget they hold make three. Both assets survive the release
    // because kept holds the settings.
    EXPECT_EQ(engine.Resources().CachedCount(), 3u);
}

TEST_F(SceneTest, ResourcePathsCannotLeaveTheResourcesFolder) {
    // A path that climbs out or starts at the root gives null, the same as a missing resource.
    EXPECT_EQ(Resources::LoadAsset("../scenes/first"), nullptr);
    EXPECT_EQ(Resources::LoadAsset("/etc/passwd"), nullptr);
}

}  // namespace
}  // namespace engine::test
