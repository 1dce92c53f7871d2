// The service layer's road to the operating system: one object per platform, held in a static
// slot of GameApplication (the boot installs it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/ui_feedback_type.h"

namespace engine {
class SceneObject;
}

namespace Quillo {

// Objects of the ads mediation and attribution SDKs of a platform; opaque to the facade.
using NativeHandle = std::shared_ptr<void>;

enum class AuthorizationTrackingStatus : int32_t {
    NOT_DETERMINED = 0,
    RESTRICTED = 1,
    DENIED = 2,
    AUTHORIZED = 3
};

// Operations in slot order.
class GameApplicationImpl {
public:
    virtual ~GameApplicationImpl() = default;

    virtual NativeHandle Ads_CreatePlatformApi() = 0;
    virtual NativeHandle Ads_CreateAdUnit(const std::string& adUnitId, int adType) = 0;
    virtual NativeHandle Attribution_CreateComponent(engine::SceneObject* go) = 0;
    virtual void ShareMultiple(const std::string& body, const std::vector<std::string>& filePaths,
                               const std::string& url, const std::string& subject,
                               const std::string& mimeType, bool chooser, const std::string& chooserText) = 0;
    virtual void GenerateHapticFeedback(UIFeedbackType type) = 0;
    virtual bool IsAppInstalled(const std::string& bundleID) = 0;
    virtual std::string GetCountryCode() = 0;
    virtual bool IsOtherAudioSourcesPlaying() = 0;
    virtual void ShowToast(const std::string& message) = 0;
    virtual void ShowReview() = 0;
    virtual std::string GetAdvertisingIdentifier() = 0;
    virtual bool IsAdvertisingTrackingEnabled() = 0;
    virtual void SetAdvertiserTrackingEnabled(bool advertiserTrackingEnabled) = 0;
    virtual void SetupSoundModeDetector() = 0;
    virtual void StartListeningSoundModeChange() = 0;
    virtual void StopListeningSoundModeChange() = 0;
    virtual std::string GetSoundMode() = 0;
    virtual bool NeedRequestAuthorizationTracking() = 0;
    virtual void RequestAuthorizationTracking() = 0;
    virtual AuthorizationTrackingStatus GetAuthorizationTrackingStatus() = 0;
    virtual void SkAdNetworkUpdateConversionValue(int conversionValue) = 0;
    virtual void SkAdNetworkRegisterAppForNetworkAttribution() = 0;
};

}  // namespace Quillo
