// Owns every screen: four layered stacks of views, pushes and pops that span frames, queued
// requests, the fade overlay, confetti, viewport conversions and the buttons' feedback.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "game/platform/singletons.h"
#include "game/ui/ui_layer.h"
#include "game/ui/ui_view.h"

namespace engine {
class Camera;
class Image;
class ParticleSystem;
class RectTransform;
}  // namespace engine

// A persistent singleton on the root of the user-interface canvas.
//
// Requests (push, pop, top view) run at once when the manager is ready (no transition, nothing
// queued), otherwise they queue; each frame that no transition runs, Update takes exactly one
// queued command and runs it, so requests are served in arrival order.
//
// Push of a template on a layer, hooks in this order:
//   frame of the request: instantiate under LayerTransforms[layer]; OnLoaded, PlayShowAnimation,
//   OnShown, OnActivated, then OnDeactivated on the old top; a full-screen view then hides the
//   views below it, top down, until one that is full-screen itself (inactive ones are skipped,
//   showDefault ones switched off, the others' hide animations played and waited for);
//   then, once the new view's show animation is over: it joins the stack and the callback runs.
// Pop of a layer:
//   end of the frame of the request: the top leaves the stack; the new top gets OnActivated
//   (unless requests are waiting); the old top gets OnDeactivated and PlayHideAnimation;
//   once the hide is over: a full-screen view shows again what it hid (unless requests were
//   waiting), top down to the next full-screen one; OnUnloaded, the object is destroyed at the
//   end of the frame, the callback runs.
// A push whose path names no usable template, and a pop of an empty layer, change nothing.
class UIManager : public SingletonPersistent<UIManager> {
public:
    static constexpr const char* TAG = "[UIManager]";
    static constexpr float transitionTime = 0.15f;  // fade duration, seconds

    using ViewCallback = std::function<void(UIView* view)>;
    using PopCallback = std::function<void()>;

    class ViewCommand {
    public:
        virtual ~ViewCommand() = default;
        virtual void Run(UIManager& manager) = 0;
    };
    class PushViewCommand : public ViewCommand {
    public:
        std::string path;
        UILayer layer = UILayer::FOREGROUND;
        ViewCallback callback;
        void Run(UIManager& manager) override;
    };
    class PopViewCommand : public ViewCommand {
    public:
        UILayer layer = UILayer::FOREGROUND;
        PopCallback callback;
        void Run(UIManager& manager) override;
    };
    class GetTopViewCommand : public ViewCommand {
    public:
        UILayer layer = UILayer::FOREGROUND;
        ViewCallback callback;
        void Run(UIManager& manager) override;
    };

    engine::Ref<engine::Camera> uiCamera;
    std::array<engine::Ref<engine::RectTransform>, UI_LAYER_COUNT> LayerTransforms;
    engine::Ref<engine::ParticleSystem> pConfetti;  // may be absent
    engine::Ref<engine::Image> transitionOverlay;   // may be absent

    // `callback` (may be empty) gets the new view once it is the top of its stack.
    void PushView(const std::string& path, UILayer layer, ViewCallback callback = {});
    // `callback` (may be empty) runs once the popped view is destroyed; never for an empty layer.
    void PopView(UILayer layer, PopCallback callback = {});
    // Pops the top of the view's layer, whichever view that is. Nothing for no view.
    void PopView(const UIView* view, PopCallback callback = {});
    // The layer's top view, or none for an empty layer. Nothing without a callback.
    void GetTopView(UILayer layer, ViewCallback callback);
    // The lowest (oldest) view of type T on the layer; never queued.
    template <class T>
    T* GetActiveView(UILayer layer) const;
    bool IsLayerEmpty(UILayer layer) const;
    // Name of the top view's object; empty for an empty layer.
    std::string GetTopMenuName(UILayer layer) const;
    // The layer's views, bottom first.
    const std::vector<engine::Ref<UIView>>& GetViewStack(UILayer layer) const;

    bool IsReady() const { return !isInTransition && queueCommands.empty(); }
    bool IsInTransition() const { return isInTransition; }
    // Ends as soon as the manager is ready; costs no frame when it already is.
    engine::Routine WaitForReady();

    // Fades the overlay in to opaque over transitionTime and leaves it so; marks NeedFadeIn.
    engine::Routine FadeOut();
    // Fades the overlay from opaque to clear, then switches it off; clears NeedFadeIn.
    engine::Routine FadeIn();
    bool NeedFadeIn() const { return needFadeIn; }

    void TriggerConfetti();
    // Through uiCamera, else the main camera; (0, 0) without either.
    engine::Vec2 WorldToViewportPoint(engine::Vec3 position) const;
    engine::Vec2 ScreenToViewportPoint(engine::Vec3 position) const;
    // Size of this object's rect transform; (0, 0) without one.
    engine::Vec2 GetCanvasSize() const;
    // uiCamera clears to its background colour, or to depth only so the 3D scene shows through.
    void ShowBackground();
    void HideBackground();
    // Button feedback: UI_ACCEPT or UI_BACK through the sound system, and a light haptic tick.
    void OnClickButton();
    void OnCloseButton();

    void Update() override;

protected:
    void AwakeSingleton() override;

private:
    std::shared_ptr<engine::Template> GetTemplate(const std::string& path);
    void StartPush(const std::string& path, UILayer layer, ViewCallback callback);
    void StartPop(UILayer layer, PopCallback callback);
    void RunGetTopView(UILayer layer, const ViewCallback& callback) const;
    UIView* Instantiate(const std::string& path, const std::shared_ptr<engine::Template>& source,
                        UILayer layer);
    engine::Routine PushRoutine(std::string path, std::shared_ptr<engine::Template> source, UILayer layer,
                                ViewCallback callback);
    engine::Routine PopRoutine(UILayer layer, PopCallback callback);
    engine::Routine SetShownBelow(UILayer layer, int from, bool shown);
    engine::Routine FadeOverlay(float from, float to);
    std::vector<engine::Ref<UIView>>& Stack(UILayer layer) { return viewStacks[static_cast<size_t>(layer)]; }
    void SetOverlayAlpha(engine::Color rgb, float alpha);
    void Feedback(int soundId);

    std::map<std::string, std::shared_ptr<engine::Template>, std::less<>> templates;  // misses too
    std::array<std::vector<engine::Ref<UIView>>, UI_LAYER_COUNT> viewStacks;
    std::deque<std::unique_ptr<ViewCommand>> queueCommands;
    bool isInTransition = false;
    bool needFadeIn = false;
};

template <class T>
T* UIManager::GetActiveView(UILayer layer) const {
    if (!IsViewLayer(layer)) return nullptr;
    for (const engine::Ref<UIView>& view : viewStacks[static_cast<size_t>(layer)]) {
        if (T* match = dynamic_cast<T*>(view.Get())) return match;
    }
    return nullptr;
}
