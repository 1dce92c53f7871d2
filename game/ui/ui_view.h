// Base of every screen: the show and hide animations, the logical visibility the view manager
// walks by, and the close every screen's close button ends in.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "game/ui/ui_layer.h"

// Sits on the root object of a view template. The view manager drives it through the hooks
// below; see UIManager for the order. Show and hide are the animator triggers "Show" and "Hide";
// the clips they start must call OnEndPlayingAnimShow and OnEndPlayingAnimHide at their end
// (animation events), which is what the manager waits for. Without an animator a view shows and
// hides at once.
//
// States: hidden (IsActive false), showing (Show set, IsInAnimation), shown (IsActive, no
// animation), hiding (Hide set, IsInAnimation). SetActive jumps between hidden and shown and also
// switches the scene object; the animations never do.
class UIView : public engine::Component {
public:
    static constexpr const char* SHOW_TRIGGER = "Show";
    static constexpr const char* HIDE_TRIGGER = "Hide";

    // Hides the views beneath it on its layer while it is pushed.
    bool isFullscreen = false;
    // How a covering full-screen view hides this one: true switches the scene object off and on;
    // false plays the hide and show animations and waits for them.
    bool showDefault = true;
    bool isInMenuTransision = false;
    engine::Ref<engine::Animator> animator;  // found at creation; may be absent
    UILayer layer = UILayer::BACKGROUND;     // set on push
    bool canClose = true;

    bool CanClose() const { return canClose; }
    void SetCanClose(bool value) { canClose = value; }
    // The logical visibility; not the scene object's own active state.
    bool IsActive() const { return _isActive; }

    // Creation hook: finds the animator. Overrides call UIView::Awake() first.
    void Awake() override;

    virtual bool IsInAnimation() const { return isInMenuTransision; }
    virtual void PlayShowAnimation();
    virtual void OnStartPlayingAnimShow() {}
    virtual void OnEndPlayingAnimShow() { isInMenuTransision = false; }
    virtual void PlayHideAnimation();
    virtual void OnStartPlayingAnimHide() {}
    virtual void OnEndPlayingAnimHide() { isInMenuTransision = false; }
    // Once, right after instantiation, before the show animation.
    virtual void OnLoaded() {}
    // Right after the show animation was started.
    virtual void OnShown() {}
    // Once, right before the view is destroyed.
    virtual void OnUnloaded() {}
    // The view became the top of its stack.
    virtual void OnActivated() {}
    // The view stopped being the top of its stack.
    virtual void OnDeactivated() {}
    // Pops the top of this view's layer, which is another view when one lies above this one.
    virtual void OnClose();

    void SetActive(bool value);
    // Destroys the view's scene object at the end of the frame.
    void Destroy();
    void SetLayer(UILayer value) { layer = value; }
    UILayer GetLayer() const { return layer; }

protected:
    bool _isActive = false;

private:
    // Whether the animator can run the transition: the trigger exists and some clip calls
    // `endEvent`. A controller that cannot would leave the manager waiting for ever.
    bool CanAnimate(const char* trigger, const char* endEvent) const;
    bool StartAnimation(const char* trigger, const char* endEvent);
};

// Registers UIView itself; safe to call more than once.
void RegisterUIViewType();

// Registration of a screen class: its name, the view base's fields and methods (so animation
// events and buttons reach the hooks), then its own fields:
//   ReflectView<ResultView>("ResultView").Field("txtTitle", &ResultView::txtTitle);
template <class T>
engine::Reflect<T> ReflectView(std::string name) {
    RegisterUIViewType();
    engine::Reflect<T> reflect(std::move(name));
    reflect.template Base<UIView>();
    return reflect;
}
