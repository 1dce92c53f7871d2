// The facade's boot component: switches the log on, installs the platform implementation and
// starts the facade loading.
#pragma once

#include "engine/core/component.h"

namespace Quillo {

class QuilloBoot : public engine::Component {
public:
    bool forceOfflineData = false;
    bool setupAdsAtStart = true;
    bool showBannerAfterLoad = true;
    bool showATTPopup = true;

    void Awake() override;
    void Start() override;
};

}  // namespace Quillo
