// Our stand-in for ads mediation: an interstitial and a rewarded video shown as placards.
#pragma once

#include "engine/core/object.h"
#include "game/platform/advert_placard.h"
#include "game/platform/delegate.h"
#include "game/platform/service_settings.h"

namespace Quillo {

// A rewarded video becomes ready `rewardedLoadSeconds` (real time) after the adverts are set up
// and again after each one shown; every time it does, `RewardedLoaded` runs. Mode "none" never
// shows anything. Only one advert shows at a time.
class TestAdverts {
public:
    MulticastDelegate<> RewardedLoaded;

    void Configure(AdvertMode mode, const AdvertTimings& timings);
    // Starts loading the first rewarded video; nothing before this is ever ready.
    void Setup();
    bool IsSetUp() const { return setUp; }
    bool IsRewardedReady() const { return rewardedReady; }
    bool IsShowing() const;
    // Called once per frame with the real frame time.
    void Tick(float realDeltaSeconds);

    // `closed` runs once: when the placard closes, or at once when none is shown (mode "none",
    // another advert showing, or within the cooldown after the last advert).
    void ShowInterstitial(Delegate<> closed);
    // `rewarded(success)` runs once, true only when the video was watched to its end; false at once
    // when none is ready. `closed` runs after it when given.
    void ShowRewarded(Delegate<bool> rewarded, Delegate<> closed);
    // Takes down a showing placard without running its callbacks (the owner is going away).
    void Abandon();

private:
    AdvertPlacard* OpenPlacard(AdvertPlacard::Kind kind, std::function<void(bool)> onClosed);
    void StartLoading();
    bool InCooldown() const;

    AdvertMode mode = AdvertMode::TEST;
    AdvertTimings timings;
    bool setUp = false;
    bool rewardedReady = false;
    bool loading = false;
    float loadLeft = 0.0f;
    bool anyClosed = false;
    double lastClosedAt = 0.0;  // real seconds since the engine started
    engine::Ref<AdvertPlacard> placard;
};

}  // namespace Quillo
