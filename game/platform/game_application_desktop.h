// The platform implementation of desktop and headless runs: no SDKs, no device services.
#pragma once

#include <string>
#include <vector>

#include "game/platform/game_application_impl.h"

namespace Quillo {

// Haptics become `haptic` trace events; toasts and shares are logged; device queries give the
// answers of a machine without those services.
class GameApplicationDesktop : public GameApplicationImpl {
public:
    static constexpr const char* NO_ADVERTISING_ID = "00000000-0000-0000-0000-000000000000";

    NativeHandle Ads_CreatePlatformApi() override { return nullptr; }
    NativeHandle Ads_CreateAdUnit(const std::string&, int) override { return nullptr; }
    NativeHandle Attribution_CreateComponent(engine::SceneObject*) override { return nullptr; }
    void ShareMultiple(const std::string& body, const std::vector<std::string>& filePaths,
                       const std::string& url, const std::string& subject, const std::string& mimeType,
                       bool chooser, const std::string& chooserText) override;
    void GenerateHapticFeedback(UIFeedbackType type) override;
    bool IsAppInstalled(const std::string&) override { return false; }
    // The region of the process locale ("de_DE.UTF-8" -> "DE"); "US" when it names none.
    std::string GetCountryCode() override;
    bool IsOtherAudioSourcesPlaying() override { return false; }
    void ShowToast(const std::string& message) override;
    void ShowReview() override;
    std::string GetAdvertisingIdentifier() override { return NO_ADVERTISING_ID; }
    bool IsAdvertisingTrackingEnabled() override { return false; }
    void SetAdvertiserTrackingEnabled(bool) override {}
    void SetupSoundModeDetector() override {}
    void StartListeningSoundModeChange() override {}
    void StopListeningSoundModeChange() override {}
    std::string GetSoundMode() override { return {}; }
    bool NeedRequestAuthorizationTracking() override { return false; }
    void RequestAuthorizationTracking() override {}
    AuthorizationTrackingStatus GetAuthorizationTrackingStatus() override {
        return AuthorizationTrackingStatus::AUTHORIZED;
    }
    void SkAdNetworkUpdateConversionValue(int) override {}
    void SkAdNetworkRegisterAppForNetworkAttribution() override {}
};

}  // namespace Quillo
