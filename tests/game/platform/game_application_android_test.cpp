/*
 * Runs the Android platform layer against a Java side that records the calls it receives, and
 * compares the record with the exact lines expected. Device() sets what the Java side answers or
 * which failure it throws, and Calls() returns the record. Handle counts show whether the JNI
 * references made on the way were given back. Each test starts with an activity in place and an
 * empty record.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/java_class.h"
#include "engine/android/java_error.h"
#include "engine/android/main_thread_log.h"
#include "game/platform/game_application_android.h"
#include "tests/engine/android/bridge_fixture.h"
#include "tests/engine/core/log_capture.h"

namespace Quillo {
namespace {

using engine::JavaClass;
using engine::JavaObject;
using Lines = std::vector<std::string>;

class GameApplicationAndroidTest : public engine::testing::BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        JavaClass player(GameApplicationAndroid::PLAYER_CLASS);
        // An activity that is already there is used again; launching is needed only when there is
        // none.
        if (player.GetStatic<JavaObject>("currentActivity").IsNull()) {
            Device().CallStatic<JavaObject>("launch", GameApplicationAndroid::PLAYER_CLASS);
        }
        Device().CallStatic("clearCalls");  // what launching recorded
    }

    static JavaObject ApplicationContext() {
        return JavaClass(GameApplicationAndroid::PLAYER_CLASS)
            .GetStatic<JavaObject>("currentActivity")
            .Call<JavaObject>("getApplicationContext");
    }

    // Built with the fixture, before SetUp runs, so the constructor cannot count on an activity
    // being there.
    std::shared_ptr<GameApplicationAndroid> platform = std::make_shared<GameApplicationAndroid>();
};

// One share request and the calls it should leave, in order; subject, text, type and chooser title
// are the same for all cases.
struct ShareCase {
    const char* name;
    std::vector<std::string> files;
    std::string url;
    bool chooser;
    Lines calls;
};

TEST_F(GameApplicationAndroidTest, ShareStartsTheIntentAndReleasesEverythingItMade) {
    const std::string send = "Intent{action=android.intent.action.SEND type=image/png extras={";
    // These beginnings leave the extras open and texts closes them, so a stream entry can be put
    // between.
    const std::string sendMultiple =
        "Intent{action=android.intent.action.SEND_MULTIPLE type=image/png extras={";
    const std::string texts =
        "android.intent.extra.SUBJECT=String My garden, android.intent.extra.TEXT=String Look}}";
    // The action depends on whether there are files, not on how many: none gives SEND with the url
    // as stream, and even one gives SEND_MULTIPLE with a list. A url beside files is still parsed,
    // before them, but does not reach the stream. An empty url is not parsed. The chooser wraps
    // the finished intent and has no type of its own.
    const ShareCase cases[] = {
        {"url, no chooser",
         {},
         "https://example.org/garden",
         false,
         {"Uri.parse https://example.org/garden",
          "Activity.startActivity " + send +
              "android.intent.extra.STREAM=Parcelable https://example.org/garden, " + texts}},
        {"files in order, through the chooser",
         {"/data/shot 1.png", "/data/shot2.png"},
         "",
         true,
         {"Uri.parse file:///data/shot 1.png", "Uri.parse file:///data/shot2.png",
          "Activity.startActivity Intent{action=android.intent.action.CHOOSER type=null extras={"
          "android.intent.extra.INTENT=Parcelable " +
              sendMultiple +
              "android.intent.extra.STREAM=ParcelableList [file:///data/shot 1.png, "
              "file:///data/shot2.png], " +
              texts + ", android.intent.extra.TITLE=CharSequence Share with}}"}},
        {"files take the stream over the url",
         {"/data/a.png"},
         "https://example.org",
         false,
         {"Uri.parse https://example.org", "Uri.parse file:///data/a.png",
          "Activity.startActivity " + sendMultiple +
              "android.intent.extra.STREAM=ParcelableList [file:///data/a.png], " + texts}},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        Device().CallStatic("reset");
        // Taken after the reset and compared afterwards instead of expecting zero, as handles from
        // elsewhere may be alive.
        int handles = JavaObject::LiveCount();
        platform->ShareMultiple("Look", c.files, c.url, "My garden", "image/png", c.chooser, "Share with");
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(JavaObject::LiveCount(), handles);
        EXPECT_EQ(LiveTracked(), 0) << "no intent or uri is kept by a JNI reference";
    }
}

TEST_F(GameApplicationAndroidTest, AShareThatFailsReleasesItsHandlesAndPassesTheErrorOn) {
    int handles = JavaObject::LiveCount();
    // Fails at the last step, with a url, two files and a chooser already made, so the unwinding
    // has the most to release.
    Device().SetStatic("startActivityFailure", "No Activity found to handle Intent");
    try {
        platform->ShareMultiple("Look", {"/data/a.png", "/data/b.png"}, "https://example.org", "My garden",
                                "image/png", true, "Share with");
        FAIL() << "no error";
    } catch (const engine::JavaException& e) {
        EXPECT_STREQ(e.what(),
                     "android.content.ActivityNotFoundException: No Activity found to handle Intent");
    }
    EXPECT_EQ(JavaObject::LiveCount(), handles);
    EXPECT_EQ(LiveTracked(), 0);
}

TEST_F(GameApplicationAndroidTest, IsAppInstalledAsksThePackageManagerForALaunchIntent) {
    Device().CallStatic("install", "com.example.installed");
    engine::LogCapture log;
    EXPECT_TRUE(platform->IsAppInstalled("com.example.installed"));
    EXPECT_FALSE(platform->IsAppInstalled("com.example.missing"));
    EXPECT_TRUE(log.Messages(engine::LogLevel::Info).empty());

    // The same package was found a moment ago, so false now comes from the failure alone. The
    // exception is turned into an answer and an Info line, with no space after the prefix.
    Device().SetStatic("packageManagerFailure", "Permission Denial: package visibility");
    EXPECT_FALSE(platform->IsAppInstalled("com.example.installed"));
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              Lines{"exceptionjava.lang.SecurityException: Permission Denial: package visibility"});
    EXPECT_EQ(Calls(), (Lines{"PackageManager.getLaunchIntentForPackage com.example.installed",
                              "PackageManager.getLaunchIntentForPackage com.example.missing",
                              "PackageManager.getLaunchIntentForPackage com.example.installed"}));
}

TEST_F(GameApplicationAndroidTest, SoundModeBeforeSetupIsEmptyAndListeningDoesNothing) {
    platform->StartListeningSoundModeChange();
    platform->StopListeningSoundModeChange();
    EXPECT_EQ(platform->GetSoundMode(), "");
    EXPECT_TRUE(Calls().empty());
}

TEST_F(GameApplicationAndroidTest, SoundModeFollowsTheRingerSwitch) {
    JavaObject audio = ApplicationContext().Call<JavaObject>("getSystemService", "audio");
    platform->SetupSoundModeDetector();
    EXPECT_EQ(platform->GetSoundMode(), "normal");
    // No receiver is registered yet, so seeing the new mode shows that GetSoundMode asks for the
    // current value. In Android's numbering 0 is silent, 1 vibrate and 2 normal.
    audio.Call("setRingerMode", 1);
    EXPECT_EQ(platform->GetSoundMode(), "vibrate");

    platform->StartListeningSoundModeChange();
    audio.Call("setRingerMode", 0);
    EXPECT_EQ(platform->GetSoundMode(), "silent");
    platform->StopListeningSoundModeChange();
    // Android throws when a receiver that is not registered is unregistered, so the second stop
    // must not reach it; the record holds one.
    platform->StopListeningSoundModeChange();
    EXPECT_EQ(Calls(), (Lines{"Application.registerReceiver android.media.RINGER_MODE_CHANGED",
                              "Application.unregisterReceiver"}));
}

TEST_F(GameApplicationAndroidTest, TwoToastsInARowReuseOneToastShowingTheLatestText) {
    // Holding the UI thread lets both requests queue before either runs. The text is read when a
    // request runs, so the first already shows Saved! and the second repeats it on the same toast.
    JavaObject hold = Device().CallStatic<JavaObject>("holdUiThread");
    platform->ShowToast("Not enough money");
    platform->ShowToast("Saved!");
    Device().CallStatic("releaseUiThread", hold);
    ASSERT_TRUE(Device().CallStatic<bool>("waitForUiThread"));
    EXPECT_EQ(Calls(),
              (Lines{"Activity.runOnUiThread", "Activity.runOnUiThread", "Toast#1 makeText Saved! duration 0",
                     "Toast#1 show Saved!", "Toast#1 setText Saved!", "Toast#1 show Saved!"}));

    // A later request, made with the queue empty, still goes to the first toast.
    platform->ShowToast("Level 3");
    ASSERT_TRUE(Device().CallStatic<bool>("waitForUiThread"));
    EXPECT_EQ(Calls().back(), "Toast#1 show Level 3");

    engine::LogCapture log;
    // Lines written on the UI thread wait until they are delivered here, so a capture opened after
    // the toasts still gets all three.
    engine::MainThreadLog::Deliver();
    EXPECT_EQ(log.Messages(engine::LogLevel::Info), Lines(3, "Running on UI thread"));
}

TEST_F(GameApplicationAndroidTest, CountryCodeComesFromTheSimTheNetworkOrTheLocale) {
    JavaClass locale("java.util.Locale");
    // The default locale belongs to the whole Java process, so it is put back at the end.
    JavaObject previous = locale.CallStatic<JavaObject>("getDefault");
    locale.CallStatic("setDefault", locale.New("pt", "BR"));
    // The SIM comes first, then the network, then the locale, and the answer is in upper case: de
    // gives DE. The code xyz does not have two letters and is passed over, so the locale's BR is
    // the answer.
    struct {
        const char* sim;
        const char* network;
        const char* country;
    } cases[] = {{"de", "fr", "DE"}, {"", "fr", "FR"}, {"", "", "BR"}, {"xyz", "", "BR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        Device().SetStatic("simCountry", c.sim);
        Device().SetStatic("networkCountry", c.network);
        EXPECT_EQ(platform->GetCountryCode(), c.country);
    }
    locale.CallStatic("setDefault", previous);
}

TEST_F(GameApplicationAndroidTest, AdvertisingIdentifierUnlessTheServicesCannotOrMayNotTell) {
    const std::string id = "38400000-8cf0-11bd-b23e-10b96e40000d";
    Device().SetStatic("advertisingId", id);
    EXPECT_EQ(platform->GetAdvertisingIdentifier(), id);
    Device().SetStatic("limitAdTracking", true);
    EXPECT_EQ(platform->GetAdvertisingIdentifier(), "");
    // Lifted again so that the empty answer below can come only from the failure, which is not
    // passed on to the caller.
    Device().SetStatic("limitAdTracking", false);
    Device().SetStatic("advertisingFailure", "Google Play services not available");
    EXPECT_EQ(platform->GetAdvertisingIdentifier(), "");
}

TEST_F(GameApplicationAndroidTest, OperationsWithoutAnAndroidCounterpartGiveFixedAnswers) {
    EXPECT_EQ(platform->Ads_CreatePlatformApi(), nullptr);
    EXPECT_EQ(platform->Ads_CreateAdUnit("unit", 1), nullptr);
    EXPECT_EQ(platform->Attribution_CreateComponent(nullptr), nullptr);
    EXPECT_FALSE(platform->IsOtherAudioSourcesPlaying());
    EXPECT_FALSE(platform->IsAdvertisingTrackingEnabled());
    EXPECT_FALSE(platform->NeedRequestAuthorizationTracking());
    EXPECT_EQ(platform->GetAuthorizationTrackingStatus(), AuthorizationTrackingStatus::AUTHORIZED);
    platform->GenerateHapticFeedback(UIFeedbackType::Success);
    platform->ShowReview();
    platform->SetAdvertiserTrackingEnabled(true);
    platform->RequestAuthorizationTracking();
    platform->SkAdNetworkUpdateConversionValue(5);
    platform->SkAdNetworkRegisterAppForNetworkAttribution();
    // Covers the queries above as well as the void calls, since SetUp emptied the record.
    EXPECT_TRUE(Calls().empty()) << "none of them reaches Android";
}

}  // namespace
}  // namespace Quillo
