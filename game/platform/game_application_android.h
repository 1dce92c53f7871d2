// The platform implementation on Android: each operation reaches Android through the engine's
// Java bridge, or gives the fixed answer of a platform that has no counterpart for it.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/android/java_object.h"
#include "game/platform/game_application_impl.h"

namespace Quillo {

// Calls that fail on the Java side throw engine::JavaException to the caller, except where an
// operation says otherwise. Made with std::make_shared: a toast step still waiting on the
// user-interface thread when the object is gone does nothing.
class GameApplicationAndroid : public GameApplicationImpl,
                               public std::enable_shared_from_this<GameApplicationAndroid> {
public:
    // The engine's Android player class; its static `currentActivity` hosts the game.
    static constexpr const char* PLAYER_CLASS = "org.drizzle.engine.DrizzleActivity";
    static constexpr const char* SDK_CLASS = "co.quillo.quillosdk.AndroidSDK";
    static constexpr const char* SOUND_MODE_CLASS = "co.quillo.quillosdk.MuteDetector";

    // No ads mediation or attribution SDK is in the build (the service layer shows test adverts).
    NativeHandle Ads_CreatePlatformApi() override { return nullptr; }
    NativeHandle Ads_CreateAdUnit(const std::string&, int) override { return nullptr; }
    NativeHandle Attribution_CreateComponent(engine::SceneObject*) override { return nullptr; }
    // With file paths the action is ACTION_SEND_MULTIPLE: receivers read a list of streams only
    // from that action. Every handle is released, also when a call throws; the error then
    // passes on.
    void ShareMultiple(const std::string& body, const std::vector<std::string>& filePaths,
                       const std::string& url, const std::string& subject, const std::string& mimeType,
                       bool chooser, const std::string& chooserText) override;
    void GenerateHapticFeedback(UIFeedbackType) override {}
    // A failing package manager is logged ("exception" and the error's text) and gives false.
    bool IsAppInstalled(const std::string& bundleID) override;
    std::string GetCountryCode() override;
    bool IsOtherAudioSourcesPlaying() override { return false; }
    // The toast step runs on the user-interface thread; a second toast before it has run
    // replaces the text, and both steps show the latest.
    void ShowToast(const std::string& message) override;
    void ShowReview() override {}
    std::string GetAdvertisingIdentifier() override;
    bool IsAdvertisingTrackingEnabled() override { return false; }
    void SetAdvertiserTrackingEnabled(bool) override {}
    // A watcher that cannot be made is logged; the sound-mode operations then do nothing.
    void SetupSoundModeDetector() override;
    void StartListeningSoundModeChange() override;
    void StopListeningSoundModeChange() override;
    std::string GetSoundMode() override;
    bool NeedRequestAuthorizationTracking() override { return false; }
    void RequestAuthorizationTracking() override {}
    AuthorizationTrackingStatus GetAuthorizationTrackingStatus() override {
        return AuthorizationTrackingStatus::AUTHORIZED;
    }
    void SkAdNetworkUpdateConversionValue(int) override {}
    void SkAdNetworkRegisterAppForNetworkAttribution() override {}

private:
    static engine::JavaObject GetPlayerActivity();
    static engine::JavaObject GetPlayerContext();
    static engine::JavaObject GetNative();
    // Runs on the user-interface thread.
    void ShowToastStep();

    // Filled on first use, then reused; the toast step reads them from the user-interface thread.
    static inline std::mutex handlesMutex;
    static inline engine::JavaObject playerContext;
    static inline engine::JavaObject playerActivity;
    static inline engine::JavaObject sdkInstance;

    engine::JavaObject soundModeWatcher;
    std::mutex toastMutex;  // ShowToast writes the message the toast step reads
    std::string toastMessage;
    engine::JavaObject toast;  // only the toast step touches it
};

}  // namespace Quillo
