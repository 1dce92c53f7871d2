/*
 * Splits start-up in two: Awake installs the implementation chosen at compile time, and Start
 * passes the four flags to the application's load. Start relies on Awake having run, so that the
 * implementation is in place before Load.
 */
#include "game/platform/quillo_boot.h"

#include <memory>

#include "game/platform/game_application.h"
#include "game/platform/logger.h"
#if defined(__ANDROID__)
#include "game/platform/game_application_android.h"
#else
#include "game/platform/game_application_desktop.h"
#endif

namespace Quillo {

void QuilloBoot::Awake() {
    Logger::EnableLog = true;
#if defined(__ANDROID__)
    GameApplication::SetPlatformImplementation(std::make_shared<GameApplicationAndroid>());
#else
    GameApplication::SetPlatformImplementation(std::make_shared<GameApplicationDesktop>());
#endif
}

void QuilloBoot::Start() {
    GameApplication* application = GameApplication::Instance();
    // Without an instance the flags go nowhere and nothing is loaded; this log entry is the only
    // sign.
    if (!application) {
        Logger::Error("QuilloBoot found no GameApplication to load", Logger::TAG, this);
        return;
    }
    GameApplicationLoadingConfig config;
    config.ForceOfflineData = forceOfflineData;
    config.SetupAdsAtStart = setupAdsAtStart;
    config.ShowBannerAfterLoad = showBannerAfterLoad;
    config.ShowATTPopup = showATTPopup;
    application->Load(config);
}

}  // namespace Quillo
