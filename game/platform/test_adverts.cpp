#include "game/platform/test_adverts.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace Quillo {

void TestAdverts::Configure(AdvertMode advertMode, const AdvertTimings& advertTimings) {
    mode = advertMode;
    timings = advertTimings;
}

void TestAdverts::Setup() {
    if (setUp) return;
    setUp = true;
    StartLoading();
}

bool TestAdverts::IsShowing() const { return placard && placard->IsShowing(); }

void TestAdverts::StartLoading() {
    if (mode == AdvertMode::NONE) return;
    loading = true;
    loadLeft = timings.rewardedLoadSeconds;
}

void TestAdverts::Tick(float realDeltaSeconds) {
    if (!loading) return;
    // A load that takes no time still lands on a frame of its own, as a real one would.
    loadLeft -= realDeltaSeconds;
    if (loadLeft > 0.0f) return;
    loading = false;
    rewardedReady = true;
    RewardedLoaded.Invoke();
}

bool TestAdverts::InCooldown() const {
    return anyClosed && engine::Time::UnscaledTime() - lastClosedAt < timings.interstitialCooldownSeconds;
}

AdvertPlacard* TestAdverts::OpenPlacard(AdvertPlacard::Kind kind, std::function<void(bool)> onClosed) {
    engine::SceneObject* object = engine::SceneObject::Create("TestAdvert");
    engine::SceneObject::DontDestroyOnLoad(object);
    auto* shown = object->AddComponent<AdvertPlacard>();
    placard = shown;
    shown->Show(kind, timings.advertSeconds, [this, onClosed = std::move(onClosed)](bool watched) {
        anyClosed = true;
        lastClosedAt = engine::Time::UnscaledTime();
        onClosed(watched);
    });
    return shown;
}

void TestAdverts::ShowInterstitial(Delegate<> closed) {
    if (mode == AdvertMode::NONE || IsShowing() || InCooldown()) {
        closed();
        return;
    }
    OpenPlacard(AdvertPlacard::Kind::INTERSTITIAL, [closed = std::move(closed)](bool) { closed(); });
}

void TestAdverts::ShowRewarded(Delegate<bool> rewarded, Delegate<> closed) {
    if (!rewardedReady || IsShowing()) {
        rewarded(false);
        closed();
        return;
    }
    rewardedReady = false;
    OpenPlacard(AdvertPlacard::Kind::REWARDED,
                [this, rewarded = std::move(rewarded), closed = std::move(closed)](bool watched) {
                    StartLoading();
                    rewarded(watched);
                    closed();
                });
}

void TestAdverts::Abandon() {
    if (AdvertPlacard* shown = placard.Get()) shown->Dismiss();
    placard.Reset();
}

}  // namespace Quillo
