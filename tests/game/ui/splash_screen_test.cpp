/*
 * Checks how the splash screen times its fades against its brand jingle. A push fades the logo
 * parts in over half a second and starts the jingle shortly after; a full-screen view pushed on
 * top fades everything out, but not before the jingle has ended. The fixture supplies a silent
 * jingle of a chosen length, or none at all, and the tests read the images' alpha and the engine
 * clock. Most waits run frames until IsInAnimation turns false, so a flag that never cleared would
 * hang the test.
 */
#include "game/ui/splash_screen.h"

#include "engine/audio/audio_clip.h"
#include "game/audio/audio_types.h"
#include "game/audio/sound_system.h"
#include "tests/game/ui/ui_test_support.h"

namespace game_test {
namespace {

// A sound system whose only clip, the brand jingle, is `jingleSeconds` of silence.
class SplashScreenTest : public ViewTest {
protected:
    // The types have to be registered before a template that names them is loaded.
    SplashScreenTest() {
        GeneralGame::RegisterAudioTypes();
        GeneralGame::RegisterSplashScreenTypes();
    }
    void AddSoundSystem(double jingleSeconds) {
        auto* sound = engine::SceneObject::Create("SoundSystem")->AddComponent<SoundSystem>();
        const int rate = 8000;
        // The clip has one channel and one zero sample for each tick of the rate: 2 seconds at
        // 8000 make 16000 samples.
        sound->clips = {engine::AudioClip::Create(
            "SFX_SONIC_BRAND", std::vector<float>(static_cast<size_t>(jingleSeconds * rate)), 1, rate)};
        // The player's template is built in code, with playOnAwake off so that creating the player
        // makes no sound by itself.
        sound->SFXPlayerPreb = std::make_shared<engine::Template>(
            engine::Json{{"name", "SFX"},
                         {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}}}},
            "SFX");
        Frames(1);
    }
    // The path starts below the splash's own object and must lead to one that carries an Image.
    static float Alpha(SplashScreen* splash, const char* path) {
        return splash->GetTransform().Find(path)->GetSceneObject().GetComponent<engine::Image>()->tint.a;
    }
    static double Now() { return engine::Time::TimeSinceStart(); }
};

TEST_F(SplashScreenTest, FadesInWithTheJingleATenthOfASecondIn) {
    AddSoundSystem(2.0);
    TakeTrace();
    const double pushedAt = Now();
    // Push returns before the fade has run, so the first values can still be read; the other tests
    // use PushNow.
    auto pushed = Push("Views/TestSplash");
    auto* splash = dynamic_cast<SplashScreen*>(manager->GetComponentInChildren<SplashScreen>());
    ASSERT_NE(splash, nullptr);
    // The background is opaque from the first moment, and only the logo parts fade in over it.
    EXPECT_EQ(Alpha(splash, "Background"), 1.0f);
    EXPECT_EQ(Alpha(splash, "Logo"), 0.0f);
    EXPECT_EQ(Alpha(splash, "Logo/Mark"), 0.0f) << "the logo's parts start clear too";
    EXPECT_EQ(Alpha(splash, "SubLogo"), 0.0f);
    EXPECT_TRUE(splash->IsInAnimation());

    while (splash->IsInAnimation()) Frames(1);
    // The tolerance is one and a half frames, 0.025 s, as the flag can change only on a frame.
    EXPECT_NEAR(Now() - pushedAt, 0.5, 1.5 / 60) << "the flag clears once the fade is over";
    Frames(1);
    EXPECT_TRUE(pushed->called) << "the view manager waited for the fade";
    EXPECT_FLOAT_EQ(Alpha(splash, "Logo"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(splash, "Logo/Mark"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(splash, "SubLogo"), 1.0f);
    auto sounds = TakeTrace("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["id"], "SFX_SONIC_BRAND");
    EXPECT_EQ(sounds[0]["loop"], false);
    EXPECT_NEAR(sounds[0]["t"].get<double>() - pushedAt, 0.1, 1.5 / 60);
    ASSERT_TRUE(splash->sonicBrand);
}

TEST_F(SplashScreenTest, AFullScreenViewAboveFadesItOutOnlyOnceTheJingleHasEnded) {
    AddSoundSystem(2.0);
    const double pushedAt = Now();
    auto* splash = dynamic_cast<SplashScreen*>(PushNow("Views/TestSplash"));
    ASSERT_NE(splash, nullptr);
    auto above = Push("Views/Full");
    Frames(30);
    EXPECT_FALSE(splash->IsActive());
    EXPECT_TRUE(splash->IsInAnimation()) << "waiting for the jingle";
    EXPECT_EQ(Alpha(splash, "Background"), 1.0f);
    while (splash->sonicBrand && splash->sonicBrand->IsPlaying()) Frames(1);
    const double jingleEnd = Now();
    // The jingle starts 0.1 s after the push and lasts 2 s, which gives 2.1.
    EXPECT_NEAR(jingleEnd - pushedAt, 2.1, 2.0 / 60);
    // Fifteen frames are about half of the fade, so the alpha must lie strictly between its two
    // ends.
    Frames(15);
    EXPECT_LT(Alpha(splash, "Background"), 1.0f);
    EXPECT_GT(Alpha(splash, "Background"), 0.0f);
    while (splash->IsInAnimation()) Frames(1);
    EXPECT_NEAR(Now() - jingleEnd, 0.5, 2.0 / 60);
    for (const char* part : {"Background", "Logo", "Logo/Mark", "SubLogo"})
        EXPECT_EQ(Alpha(splash, part), 0.0f) << part;
    // The view manager gets its frames to notice the finished fade and complete the push that was
    // waiting for it.
    Frames(2);
    EXPECT_TRUE(above->called) << "the push above waited for the fade";
    EXPECT_TRUE(splash->GetSceneObject().ActiveSelf()) << "hidden by its fade, not switched off";
}

TEST_F(SplashScreenTest, WithoutASubLogoOrASoundSystemOnlyLogoAndBackgroundFade) {
    auto* splash = dynamic_cast<SplashScreen*>(PushNow("Views/TestSplashNoSub"));
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->sublogo);
    EXPECT_FALSE(splash->sonicBrand) << "no sound system, no jingle";
    EXPECT_FLOAT_EQ(Alpha(splash, "Logo"), 1.0f);
    // Called directly, with no view above. Since there is no jingle to wait for, the fade can run
    // straight to its end.
    splash->PlayHideAnimation();
    while (splash->IsInAnimation()) Frames(1);
    EXPECT_EQ(Alpha(splash, "Logo"), 0.0f);
    EXPECT_EQ(Alpha(splash, "Background"), 0.0f);
}

}  // namespace
}  // namespace game_test
