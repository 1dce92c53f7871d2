// The splash shown while the game boots: timed fades of its logo, background and sub-logo and
// the brand jingle, instead of the view animations.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "game/ui/ui_view.h"

// Pushed as "UI/Views/Splash" by the boot and never popped: a full-screen view pushed above it
// hides it, and with showDefault false its fade-out runs then, after the jingle has ended.
// An image's drawing alpha is its tint's alpha, which reaches the graphics below it too (a logo
// is built from shapes and labels), so the colours set in the template keep their own alpha.
class SplashScreen : public UIView {
public:
    engine::Ref<engine::Image> logo;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> sublogo;           // may be absent
    float fadingTime = 0.5f;                      // seconds of game time
    engine::Ref<engine::AudioSource> sonicBrand;  // the jingle once it plays

    // Background fully drawn, logo and sub-logo clear.
    void OnLoaded() override;
    // The fade-in, with the jingle 0.1 s into it.
    void PlayShowAnimation() override;
    // Waits for the jingle to end, then fades everything out.
    void PlayHideAnimation() override;

private:
    engine::Routine FadeInRoutine();
    engine::Routine FadeOutRoutine();
    void Fade(const engine::Ref<engine::Image>& image, float alpha);
    static void SetDrawingAlpha(engine::Image* image, float alpha);
};

namespace GeneralGame {
// Registers SplashScreen; safe to call more than once.
void RegisterSplashScreenTypes();
}  // namespace GeneralGame
