#include "game/platform/quillo_boot.h"

#include <memory>

#include "game/platform/game_application.h"
#include "game/platform/game_application_desktop.h"
#include "game/platform/logger.h"

namespace Quillo {

void QuilloBoot::Awake() {
    Logger::EnableLog = true;
    // The Android implementation replaces this one in an Android build.
    GameApplication::SetPlatformImplementation(std::make_shared<GameApplicationDesktop>());
}

void QuilloBoot::Start() {
    GameApplication* application = GameApplication::Instance();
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
