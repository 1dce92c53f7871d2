/*
 * Runs a view's show and hide transitions and keeps its logical visibility apart from them. The
 * play methods flip _isActive, then ask StartAnimation to fire the trigger; only if that succeeds
 * does the view count as in transition, until the clip's end event clears the flag. CanAnimate
 * checks the controller beforehand, so a view that cannot animate changes at once.
 */
#include "game/ui/ui_view.h"

#include <algorithm>

#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/ui/ui_manager.h"

void UIView::Awake() {
    animator = GetComponent<engine::Animator>();
}

void UIView::PlayShowAnimation() {
    _isActive = true;
    // The flag is raised only when a trigger was really set, since nothing but the end event would
    // lower it again.
    if (StartAnimation(SHOW_TRIGGER, "OnEndPlayingAnimShow")) isInMenuTransision = true;
}

void UIView::PlayHideAnimation() {
    _isActive = false;
    if (StartAnimation(HIDE_TRIGGER, "OnEndPlayingAnimHide")) isInMenuTransision = true;
}

void UIView::OnClose() {
    // The layer is the one given on push. Without a manager the call does nothing.
    if (UIManager* manager = UIManager::Instance()) manager->PopView(layer);
}

void UIView::SetActive(bool value) {
    GetSceneObject().SetActive(value);
    _isActive = value;
}

void UIView::Destroy() {
    engine::SceneObject::Destroy(&GetSceneObject());
}

bool UIView::StartAnimation(const char* trigger, const char* endEvent) {
    engine::Animator* machine = animator.Get();
    // Having no animator is a legal setup, so this case is not logged, unlike an animator that
    // cannot run the transition.
    if (!machine) return false;
    if (!CanAnimate(trigger, endEvent)) {
        // Waiting for an end event that never comes would stall every later push and pop.
        engine::Log::Error("View '" + GetSceneObject().Path() + "': its animator has no trigger '" + trigger +
                               "' leading to a clip that calls " + endEvent + "; the view changes at once",
                           UIManager::TAG);
        return false;
    }
    machine->SetTrigger(trigger);
    return true;
}

bool UIView::CanAnimate(const char* trigger, const char* endEvent) const {
    const engine::Animator* machine = animator.Get();
    if (!machine || !machine->controller) return false;
    const engine::AnimatorController& controller = *machine->controller;
    int parameter = controller.FindParameter(trigger);
    // A negative index means there is no such parameter; it must be caught before the cast to
    // size_t makes it huge.
    if (parameter < 0) return false;
    if (controller.parameters[static_cast<size_t>(parameter)].type != engine::AnimatorParameterType::Trigger)
        return false;
    // One matching event in the clip of any state is enough; the transitions from the trigger to
    // that state are not followed.
    return std::any_of(
        controller.states.begin(), controller.states.end(), [endEvent](const engine::AnimatorState& s) {
            if (!s.clip) return false;
            return std::any_of(
                s.clip->events.begin(), s.clip->events.end(),
                [endEvent](const engine::AnimationEvent& e) { return e.function == endEvent; });
        });
}

void RegisterUIViewType() {
    if (engine::TypeRegistry::Get().Find(std::type_index(typeid(UIView)))) return;
    RegisterUILayerNames();
    // OnClose and the animation hooks are virtual, so a call through these base pointers reaches a
    // screen's override.
    engine::Reflect<UIView>("UIView")
        .Field("isFullscreen", &UIView::isFullscreen)
        .Field("showDefault", &UIView::showDefault)
        .Field("canClose", &UIView::canClose)
        .Method("PlayShowAnimation", &UIView::PlayShowAnimation)
        .Method("PlayHideAnimation", &UIView::PlayHideAnimation)
        .Method("OnStartPlayingAnimShow", &UIView::OnStartPlayingAnimShow)
        .Method("OnEndPlayingAnimShow", &UIView::OnEndPlayingAnimShow)
        .Method("OnStartPlayingAnimHide", &UIView::OnStartPlayingAnimHide)
        .Method("OnEndPlayingAnimHide", &UIView::OnEndPlayingAnimHide)
        .Method("OnClose", &UIView::OnClose)
        .Method("SetActive", &UIView::SetActive);
}
