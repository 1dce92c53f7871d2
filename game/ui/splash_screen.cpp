/*
 * Replaces the usual view animations with two coroutines that fade the splash images and play the
 * jingle. OnLoaded sets the starting alphas, FadeInRoutine raises the logos and stores the
 * jingle's audio source, and FadeOutRoutine waits on that source before clearing everything. Both
 * routines hold isInMenuTransision true from start to end. Fades go through tweens that call
 * SetDrawingAlpha on an image and its child graphics.
 */
#include "game/ui/splash_screen.h"

#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_ids.h"
#include "game/audio/sound_system.h"

namespace {

// Taken out of fadingTime in FadeInRoutine, so fadingTime should not be shorter than this.
constexpr float JINGLE_DELAY = 0.1f;

std::vector<engine::Ref<engine::Graphic>> GraphicsOf(engine::Image* image) {
    std::vector<engine::Ref<engine::Graphic>> graphics;
    if (!image) return graphics;
    for (engine::Graphic* graphic : image->GetSceneObject().GetComponentsInChildren<engine::Graphic>(true))
        graphics.emplace_back(graphic);
    return graphics;
}

}  // namespace

void SplashScreen::OnLoaded() {
    UIView::OnLoaded();
    SetDrawingAlpha(background.Get(), 1);
    SetDrawingAlpha(logo.Get(), 0);
    SetDrawingAlpha(sublogo.Get(), 0);
}

void SplashScreen::PlayShowAnimation() {
    // The base animation is not called, so the active flag and the transition flag have to be kept
    // here and in the routines.
    _isActive = true;
    StartRoutine(FadeInRoutine());
}

void SplashScreen::PlayHideAnimation() {
    _isActive = false;
    StartRoutine(FadeOutRoutine());
}

engine::Routine SplashScreen::FadeInRoutine() {
    isInMenuTransision = true;
    Fade(logo, 1);
    Fade(sublogo, 1);
    co_await engine::WaitSeconds(JINGLE_DELAY);
    if (SoundSystem* sound = SoundSystem::Instance()) sonicBrand = sound->PlaySFX(SoundIDs::SFX_SONIC_BRAND);
    // Waits out the rest of the fade: with the default 0.5 s, 0.1 + 0.4, so the transition ends as
    // the tweens do.
    co_await engine::WaitSeconds(fadingTime - JINGLE_DELAY);
    isInMenuTransision = false;
}

engine::Routine SplashScreen::FadeOutRoutine() {
    isInMenuTransision = true;
    while (sonicBrand && sonicBrand->IsPlaying()) co_await engine::WaitFrame{};
    Fade(logo, 0);
    Fade(background, 0);
    Fade(sublogo, 0);
    co_await engine::WaitSeconds(fadingTime);
    isInMenuTransision = false;
}

void SplashScreen::Fade(const engine::Ref<engine::Image>& image, float alpha) {
    engine::Image* live = image.Get();
    if (!live) return;
    engine::Ref<engine::Image> target = image;
    // Starts from the image's present alpha, so a fade begun midway does not jump.
    engine::Tween::Value(
        live->tint.a, alpha, fadingTime, [target](float value) { SetDrawingAlpha(target.Get(), value); },
        live)
        .SetEase(engine::Ease::Linear);
}

void SplashScreen::SetDrawingAlpha(engine::Image* image, float alpha) {
    for (const engine::Ref<engine::Graphic>& graphic : GraphicsOf(image)) {
        if (engine::Graphic* live = graphic.Get()) live->tint.a = alpha;
    }
}

namespace GeneralGame {

void RegisterSplashScreenTypes() {
    // A type already in the registry is left as it is.
    if (engine::TypeRegistry::Get().Find(std::type_index(typeid(SplashScreen)))) return;
    ReflectView<SplashScreen>("SplashScreen")
        .Field("logo", &SplashScreen::logo)
        .Field("background", &SplashScreen::background)
        .Field("sublogo", &SplashScreen::sublogo)
        .Field("fadingTime", &SplashScreen::fadingTime);
}

}  // namespace GeneralGame
