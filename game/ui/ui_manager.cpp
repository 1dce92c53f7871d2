/*
 * Changes the view stacks one request at a time. A request either starts a routine at once or
 * waits as a command object, and isInTransition, set when a push or pop starts and cleared near
 * its end, keeps two of them from overlapping. The public calls check the layer, because the
 * private ones index viewStacks with it unchecked. Callbacks run with the flag cleared, so a
 * request made inside one starts directly if nothing is queued. Fades, confetti and viewport
 * conversions bypass the queue.
 */
#include "game/ui/ui_manager.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_ids.h"
#include "game/audio/sound_system.h"
#include "game/core/game_system.h"

namespace {

// On false the caller drops the request, and its callback never runs.
bool CheckLayer(UILayer layer, const char* operation) {
    if (IsViewLayer(layer)) return true;
    engine::Log::Error(std::string(operation) + ": " + std::to_string(static_cast<int32_t>(layer)) +
                           " is not a view layer (0 to 3)",
                       UIManager::TAG);
    return false;
}

// Waits, a frame at a time, while the view exists and animates; no frame when it does not.
engine::Routine WaitForAnimation(engine::Ref<UIView> view) {
    while (view && view->IsInAnimation()) co_await engine::WaitFrame{};
}

}  // namespace

void UIManager::PushViewCommand::Run(UIManager& manager) {
    // Goes straight to StartPush: PushView would send the request to the back of the queue
    // whenever others are still waiting. The callback can be moved out because Update runs a
    // command once.
    manager.StartPush(path, layer, std::move(callback));
}

void UIManager::PopViewCommand::Run(UIManager& manager) {
    manager.StartPop(layer, std::move(callback));
}

void UIManager::GetTopViewCommand::Run(UIManager& manager) {
    manager.RunGetTopView(layer, callback);
}

void UIManager::AwakeSingleton() {
    templates.clear();
    queueCommands.clear();
    for (auto& stack : viewStacks) stack.clear();
    isInTransition = false;
}

void UIManager::Update() {
    if (isInTransition || queueCommands.empty()) return;
    // Taken off the queue before it runs, so the command does not count as waiting. A callback run
    // by the last command then finds the manager ready.
    std::unique_ptr<ViewCommand> command = std::move(queueCommands.front());
    queueCommands.pop_front();
    command->Run(*this);
}

void UIManager::PushView(const std::string& path, UILayer layer, ViewCallback callback) {
    if (!CheckLayer(layer, "PushView")) return;
    if (IsReady()) {
        StartPush(path, layer, std::move(callback));
        return;
    }
    auto command = std::make_unique<PushViewCommand>();
    command->path = path;
    command->layer = layer;
    command->callback = std::move(callback);
    queueCommands.push_back(std::move(command));
}

void UIManager::PopView(UILayer layer, PopCallback callback) {
    if (!CheckLayer(layer, "PopView")) return;
    if (IsReady()) {
        StartPop(layer, std::move(callback));
        return;
    }
    auto command = std::make_unique<PopViewCommand>();
    command->layer = layer;
    command->callback = std::move(callback);
    queueCommands.push_back(std::move(command));
}

void UIManager::PopView(const UIView* view, PopCallback callback) {
    if (!view) return;
    PopView(view->GetLayer(), std::move(callback));
}

void UIManager::GetTopView(UILayer layer, ViewCallback callback) {
    if (!callback || !CheckLayer(layer, "GetTopView")) return;
    if (IsReady()) {
        RunGetTopView(layer, callback);
        return;
    }
    auto command = std::make_unique<GetTopViewCommand>();
    command->layer = layer;
    command->callback = std::move(callback);
    queueCommands.push_back(std::move(command));
}

void UIManager::RunGetTopView(UILayer layer, const ViewCallback& callback) const {
    if (!callback) return;
    const auto& stack = viewStacks[static_cast<size_t>(layer)];
    callback(stack.empty() ? nullptr : stack.back().Get());
}

bool UIManager::IsLayerEmpty(UILayer layer) const {
    return GetViewStack(layer).empty();
}

// Also empty when the top entry no longer refers to a view, so an empty name does not prove that
// the layer is empty.
std::string UIManager::GetTopMenuName(UILayer layer) const {
    const auto& stack = GetViewStack(layer);
    if (stack.empty() || !stack.back()) return {};
    return stack.back()->Name();
}

const std::vector<engine::Ref<UIView>>& UIManager::GetViewStack(UILayer layer) const {
    // Lets an invalid layer return a reference too, to a list that stays empty.
    static const std::vector<engine::Ref<UIView>> none;
    if (!IsViewLayer(layer)) return none;
    return viewStacks[static_cast<size_t>(layer)];
}

engine::Routine UIManager::WaitForReady() {
    while (!IsReady()) co_await engine::WaitFrame{};
}

// Loads each path once. A failed load is stored as null, so asking again neither retries nor
// repeats the loader's error until AwakeSingleton clears the cache.
std::shared_ptr<engine::Template> UIManager::GetTemplate(const std::string& path) {
    if (auto it = templates.find(path); it != templates.end()) return it->second;
    std::shared_ptr<engine::Template> found;
    try {
        found = engine::Resources::Load<engine::Template>(path);
    } catch (const engine::DataError& e) {
        engine::Log::Error(e.what(), TAG);
    }
    templates[path] = found;
    return found;
}

void UIManager::StartPush(const std::string& path, UILayer layer, ViewCallback callback) {
    std::shared_ptr<engine::Template> source = GetTemplate(path);
    if (!source) {
        engine::Log::Error("PushView: no view template at '" + path + "'", TAG);
        // The flag has not been set yet, so the manager stays ready; the callback is dropped.
        return;
    }
    // Set before the routine is started, so further requests queue from here on, whenever the
    // routine takes its first step.
    isInTransition = true;
    StartRoutine(PushRoutine(path, std::move(source), layer, std::move(callback)));
}

UIView* UIManager::Instantiate(const std::string& path, const std::shared_ptr<engine::Template>& source,
                               UILayer layer) {
    engine::RectTransform* parent = LayerTransforms[static_cast<size_t>(layer)].Get();
    if (!parent) {
        engine::Log::Error("PushView '" + path + "': LayerTransforms[" + UILayerName(layer) + "] is not set",
                           TAG);
        return nullptr;
    }
    engine::SceneObject* object = engine::Instantiate(source, &parent->GetTransform());
    if (!object) return nullptr;  // the loader has logged what is wrong with the data
    UIView* view = object->GetComponent<UIView>();
    if (!view) {
        engine::Log::Error("PushView: the root of view template '" + path + "' has no UIView", TAG);
        // Removes the object at once, so no unusable screen stays under the layer; the null `view`
        // then tells PushRoutine to give up.
        engine::SceneObject::DestroyImmediate(object);
    }
    return view;
}

// Path, template and callback are taken by value because the routine goes on after StartPush has
// returned and its arguments are gone.
engine::Routine UIManager::PushRoutine(std::string path, std::shared_ptr<engine::Template> source,
                                       UILayer layer, ViewCallback callback) {
    isInTransition = true;
    auto& stack = Stack(layer);
    UIView* created = Instantiate(path, source, layer);
    if (!created) {
        // Every way out has to clear the flag, or all later requests would wait in the queue for
        // good.
        isInTransition = false;
        co_return;
    }
    // The view can be destroyed during the waits below, so after the first one only this reference
    // is used, not `created`.
    engine::Ref<UIView> view(created);
    // Set before the hooks, so they can already ask for the layer; PopView by view relies on it
    // too.
    created->SetLayer(layer);
    engine::Trace::Emit("view_push",
                        {{"path", path}, {"view", created->Name()}, {"layer", UILayerName(layer)}});

    created->OnLoaded();
    created->PlayShowAnimation();
    created->OnShown();
    // The index of the old top, as the new view is not on the stack yet: 1 with two views, -1 on
    // an empty layer, where there is nothing to deactivate or hide.
    const int pos = static_cast<int>(stack.size()) - 1;
    created->OnActivated();
    if (pos >= 0 && stack[static_cast<size_t>(pos)]) stack[static_cast<size_t>(pos)]->OnDeactivated();

    if (view && view->isFullscreen) co_await SetShownBelow(layer, pos, false);
    co_await WaitForAnimation(view);

    // Cleared before the check below, so a view that vanished while showing does not block the
    // queue.
    isInTransition = false;
    if (!view) co_return;  // destroyed by someone else while it was showing
    // Until this point GetViewStack and GetTopMenuName still report the old top.
    stack.push_back(view);
    if (callback) callback(view.Get());
}

// Down from index `from` to the first full-screen view: plain views switch on or off, animated
// ones play their show or hide animation and are waited for.
engine::Routine UIManager::SetShownBelow(UILayer layer, int from, bool shown) {
    auto& stack = Stack(layer);
    // The full-screen view that ends the walk is itself switched. If indices 0 and 1 of three
    // views are full-screen, from = 2 handles 2 and 1 and leaves 0 alone. A `from` of -1 does
    // nothing.
    for (int i = from; i >= 0; --i) {
        engine::Ref<UIView> prev = stack[static_cast<size_t>(i)];
        if (!prev) continue;
        if (prev->IsActive() != shown) {
            if (prev->showDefault) {
                prev->SetActive(shown);
            } else {
                if (shown) {
                    prev->PlayShowAnimation();
                } else {
                    prev->PlayHideAnimation();
                }
                co_await WaitForAnimation(prev);
            }
        }
        // Checked again because the view may have gone during the wait. One that was already in
        // the wanted state still ends the walk if it is full-screen.
        if (prev && prev->isFullscreen) break;
    }
}

void UIManager::StartPop(UILayer layer, PopCallback callback) {
    // PopRoutine takes the last element without a check of its own, so an empty stack must be
    // turned away here. The flag then keeps other pushes and pops off the stack while the routine
    // waits.
    if (Stack(layer).empty()) return;
    isInTransition = true;
    StartRoutine(PopRoutine(layer, std::move(callback)));
}

engine::Routine UIManager::PopRoutine(UILayer layer, PopCallback callback) {
    isInTransition = true;
    auto& stack = Stack(layer);
    co_await engine::WaitEndOfFrame{};

    // Read once and used for both decisions below, so they agree even if requests arrive during
    // the hide animation.
    const bool hasCommands = !queueCommands.empty();
    const int pos = static_cast<int>(stack.size()) - 1;
    engine::Ref<UIView> view = stack[static_cast<size_t>(pos)];
    stack.pop_back();
    if (pos > 0 && !hasCommands && stack[static_cast<size_t>(pos - 1)])
        stack[static_cast<size_t>(pos - 1)]->OnActivated();
    // Remembered now, because the view may no longer exist after its hide animation.
    const bool fullscreen = view && view->isFullscreen;
    engine::Trace::Emit("view_pop",
                        {{"view", view ? view->Name() : std::string()}, {"layer", UILayerName(layer)}});
    if (view) {
        view->OnDeactivated();
        view->PlayHideAnimation();
    }
    co_await WaitForAnimation(view);

    // pos - 1 is the new top. When the last view was popped it is -1 and nothing is shown.
    if (fullscreen && !hasCommands) co_await SetShownBelow(layer, pos - 1, true);
    if (view) {
        view->OnUnloaded();
        view->Destroy();
    }
    // Comes before the callback, so the callback can push or pop at once when the queue is empty.
    isInTransition = false;
    if (callback) callback();
}

void UIManager::SetOverlayAlpha(engine::Color rgb, float alpha) {
    if (engine::Image* overlay = transitionOverlay.Get()) overlay->color = {rgb.r, rgb.g, rgb.b, alpha};
}

engine::Routine UIManager::FadeOut() {
    if (!transitionOverlay.Get()) co_return;
    // Set before the fade, so NeedFadeIn is already true while the overlay is still darkening.
    // Without an overlay it stays unchanged.
    needFadeIn = true;
    co_await FadeOverlay(0.0f, 1.0f);
    // FadeOverlay returns right after setting the final alpha; this extra frame passes with the
    // overlay opaque before the caller goes on.
    co_await engine::WaitFrame{};
}

engine::Routine UIManager::FadeIn() {
    if (!transitionOverlay.Get()) co_return;
    co_await FadeOverlay(1.0f, 0.0f);
    // Fetched again, since the overlay may have been destroyed during the fade.
    if (engine::Image* still = transitionOverlay.Get()) still->GetSceneObject().SetActive(false);
    needFadeIn = false;
}

// The overlay's alpha from `from` to `to` over transitionTime, one step a frame.
engine::Routine UIManager::FadeOverlay(float from, float to) {
    engine::Image* overlay = transitionOverlay.Get();
    if (!overlay) co_return;
    float t = 0;
    overlay->GetSceneObject().SetActive(true);
    const engine::Color rgb = overlay->color;
    while (t < transitionTime) {
        // Linear in time: from 0 to 1 with t = 0.05 of 0.15 seconds, the alpha is 0.33.
        SetOverlayAlpha(rgb, from + (to - from) * (t / transitionTime));
        t += engine::Time::DeltaTime();
        co_await engine::WaitFrame{};
    }
    // The loop ends once t has reached or passed transitionTime, so the exact end value is set
    // here.
    SetOverlayAlpha(rgb, to);
}

void UIManager::TriggerConfetti() {
    engine::ParticleSystem* confetti = pConfetti.Get();
    if (!confetti) return;
    confetti->Play();
    // The check avoids building the object's path when nothing is being traced.
    if (engine::Trace::Enabled())
        engine::Trace::Emit("confetti", {{"object", confetti->GetSceneObject().Path()}});
}

engine::Vec2 UIManager::WorldToViewportPoint(engine::Vec3 position) const {
    // An overlay canvas has no camera of its own: a scene point is where the main camera shows it.
    const engine::Camera* camera = uiCamera ? uiCamera.Get() : engine::Camera::Main();
    if (!camera) return {};
    engine::Vec3 viewport = camera->WorldToViewportPoint(position);
    return {viewport.x, viewport.y};
}

engine::Vec2 UIManager::ScreenToViewportPoint(engine::Vec3 position) const {
    // No fallback to the main camera here, unlike WorldToViewportPoint: without uiCamera the
    // result is (0, 0).
    const engine::Camera* camera = uiCamera.Get();
    if (!camera) return {};
    engine::Vec3 viewport = camera->ScreenToViewportPoint(position);
    return {viewport.x, viewport.y};
}

engine::Vec2 UIManager::GetCanvasSize() const {
    const auto* rect = GetComponent<engine::RectTransform>();
    return rect ? rect->LocalRect().Size() : engine::Vec2{};
}

void UIManager::ShowBackground() {
    if (engine::Camera* camera = uiCamera.Get()) camera->clearFlags = engine::CameraClearFlags::SolidColor;
}

void UIManager::HideBackground() {
    if (engine::Camera* camera = uiCamera.Get()) camera->clearFlags = engine::CameraClearFlags::Depth;
}

void UIManager::OnClickButton() {
    Feedback(static_cast<int>(SoundIDs::UI_ACCEPT));
}

void UIManager::OnCloseButton() {
    Feedback(static_cast<int>(SoundIDs::UI_BACK));
}

// Without a sound system only the sound is skipped; the haptic tick is still triggered.
void UIManager::Feedback(int soundId) {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(soundId);
    GeneralGame::GameSystem::TriggerHaptic(Quillo::UIFeedbackType::ImpactLight);
}
