// What the facade's boot component asks of the loading.
#pragma once

namespace Quillo {

struct GameApplicationLoadingConfig {
    bool ForceOfflineData = false;
    bool SetupAdsAtStart = true;
    bool ShowBannerAfterLoad = true;
    bool ShowATTPopup = true;
};

}  // namespace Quillo
