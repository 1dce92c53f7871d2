// The view tests' fixture: a canvas root carrying the UIManager with its four layer parents and a
// fade overlay, and a view class that writes every hook it gets into a journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_types.h"
#include "game/ui/ui_view.h"
#include "tests/game/platform/game_test_support.h"

namespace game_test {

// "<object>.<hook>" for every hook of every RecordingView, in call order.
inline std::vector<std::string>& Journal() {
    // A static inside an inline function is one object for the whole program, so the views and the
    // test files share this journal.
    static std::vector<std::string> journal;
    return journal;
}

// The four animation hooks write their entry first and then call UIView, so entries made by nested
// calls come after their cause. The end hooks must reach UIView, which is where the animation is
// marked as over; the other five hooks only write.
class RecordingView : public UIView {
public:
    void PlayShowAnimation() override {
        Note("PlayShowAnimation");
        UIView::PlayShowAnimation();
    }
    void OnEndPlayingAnimShow() override {
        Note("OnEndPlayingAnimShow");
        UIView::OnEndPlayingAnimShow();
    }
    void PlayHideAnimation() override {
        Note("PlayHideAnimation");
        UIView::PlayHideAnimation();
    }
    void OnEndPlayingAnimHide() override {
        Note("OnEndPlayingAnimHide");
        UIView::OnEndPlayingAnimHide();
    }
    void OnLoaded() override { Note("OnLoaded"); }
    void OnShown() override { Note("OnShown"); }
    void OnUnloaded() override { Note("OnUnloaded"); }
    void OnActivated() override { Note("OnActivated"); }
    void OnDeactivated() override { Note("OnDeactivated"); }

private:
    void Note(const char* hook) { Journal().push_back(Name() + "." + hook); }
};

// A second view type, for GetActiveView.
class OtherView : public UIView {};

// Has to run before a template that uses these views is loaded, so the fixture's constructor calls
// it first.
inline void RegisterTestViews() {
    GeneralGame::RegisterUITypes();
    ReflectView<RecordingView>("RecordingView");
    ReflectView<OtherView>("OtherView");
}

class ViewTest : public GameTest {
protected:
    explicit ViewTest(EngineOptions options = {}) : GameTest(std::move(options)) {
        RegisterTestViews();
        // The journal outlives a single test, so it is emptied here and again in the destructor to
        // keep tests apart.
        Journal().clear();
        engine::SceneManager::Get().CreateScene("game");
        root = engine::SceneObject::Create("UI");
        root->AddComponent<engine::RectTransform>()->sizeDelta = {1080, 1920};
        manager = root->AddComponent<UIManager>();
        // The order follows the layer indexes: Foreground is at 1, which is why tests look under
        // LayerTransforms[1]. A new layer needs a name here too, or the loop would read past the
        // array.
        const char* names[] = {"Background", "Foreground", "Overlay", "Logo"};
        for (size_t i = 0; i < UI_LAYER_COUNT; ++i) manager->LayerTransforms[i] = Stretched(names[i]);
        overlay = Stretched("Fade")->GetSceneObject().AddComponent<engine::Image>();
        // Three different channel values let the fade tests see that the colour is kept while
        // alpha changes; alpha 0 and switched off is the state a fade-out starts from.
        overlay->color = {0.1f, 0.2f, 0.3f, 0.0f};
        overlay->GetSceneObject().SetActive(false);
        manager->transitionOverlay = overlay;
    }
    ~ViewTest() override { Journal().clear(); }

    // Anchors at opposite corners with a zero sizeDelta make the rectangle fill its parent, so
    // here it is 1080 by 1920. The root must exist before this is called.
    engine::RectTransform* Stretched(const std::string& name) {
        auto* rect =
            engine::SceneObject::Create(name, &root->GetTransform())->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        return rect;
    }

    // Pushes on FOREGROUND and returns the view once its callback ran (none until then).
    struct Pushed {
        // The Ref reads as empty once the view is destroyed, which the pop tests use to see that
        // it is gone.
        engine::Ref<UIView> view;
        bool called = false;
        uint64_t frame = 0;  // the frame the callback ran in
    };
    std::shared_ptr<Pushed> Push(const std::string& path, UILayer layer = UILayer::FOREGROUND) {
        auto result = std::make_shared<Pushed>();
        // The callback shares ownership of the result, so a test may ignore the returned pointer
        // and the late callback still has somewhere to write.
        manager->PushView(path, layer, [result](UIView* view) {
            result->view = view;
            result->called = true;
            result->frame = engine::Time::FrameCount();
        });
        return result;
    }
    // Pushes and runs frames until the push is over.
    UIView* PushNow(const std::string& path, UILayer layer = UILayer::FOREGROUND) {
        // Gives up after 120 frames, two seconds at 60 per second, and then returns null because
        // no view was stored.
        auto pushed = Push(path, layer);
        for (int i = 0; i < 120 && !pushed->called; ++i) Frames(1);
        return pushed->view.Get();
    }
    void PopNow(UILayer layer = UILayer::FOREGROUND) {
        manager->PopView(layer);
        // Waits for the manager as a whole and not for this pop alone, so requests queued earlier
        // or later are finished as well.
        for (int i = 0; i < 120 && !manager->IsReady(); ++i) Frames(1);
    }
    size_t Count(UILayer layer = UILayer::FOREGROUND) const { return manager->GetViewStack(layer).size(); }
    UIView* At(size_t index, UILayer layer = UILayer::FOREGROUND) const {
        return manager->GetViewStack(layer).at(index).Get();
    }
    static std::vector<std::string> TakeJournal() {
        // A moved-from vector has unspecified contents, so the explicit clear is what ensures that
        // the journal starts empty again.
        std::vector<std::string> out = std::move(Journal());
        Journal().clear();
        return out;
    }

    engine::SceneObject* root = nullptr;
    UIManager* manager = nullptr;
    engine::Image* overlay = nullptr;
};

}  // namespace game_test
