/*
 * Cycles a rewarded video through loading, ready and shown: Setup starts the countdown, Tick ends
 * it and raises RewardedLoaded, ShowRewarded uses the video up, and the closing placard starts the
 * next load. Interstitials need no load, but share the placard and the time of the last closing.
 * Configure belongs before Setup, since a countdown takes its length when it starts.
 */
#include "game/platform/test_adverts.h"

#include <utility>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "game/platform/logger.h"

namespace Quillo {

void TestAdverts::Configure(AdvertMode advertMode, const AdvertTimings& advertTimings) {
    mode = advertMode;
    timings = advertTimings;
}

void TestAdverts::Setup() {
    // A repeated call must not restart a countdown that is already running.
    if (setUp) return;
    setUp = true;
    StartLoading();
}

bool TestAdverts::IsShowing() const {
    return placard && placard->IsShowing();
}

void TestAdverts::StartLoading() {
    // With no load started, Tick has nothing to count and the ready flag is not raised, which is
    // why ShowRewarded needs no test of the mode.
    if (mode == AdvertMode::NONE) return;
    loading = true;
    loadLeft = timings.rewardedLoadSeconds;
}

void TestAdverts::Tick(float realDeltaSeconds) {
    if (!loading) return;
    // A load that takes no time still lands on a frame of its own, as a real one would.
    loadLeft -= realDeltaSeconds;
    // With 2 seconds to load and frames of 0.5, the video is ready on the fourth tick.
    if (loadLeft > 0.0f) return;
    // Both flags change before the listeners run, so one that asks for the video at once finds it
    // ready.
    loading = false;
    rewardedReady = true;
    RewardedLoaded.Invoke();
}

bool TestAdverts::InCooldown() const {
    // Without anyClosed the initial 0 would count as a closing at engine start and block early
    // interstitials. With a cooldown of 30 and a closing at 100, a request at 129 is skipped and
    // one at 130 is shown.
    return anyClosed && engine::Time::UnscaledTime() - lastClosedAt < timings.interstitialCooldownSeconds;
}

namespace {

// The placard's look when the template is there; a bare object otherwise (reported once).
AdvertPlacard* MakePlacard() {
    engine::SceneObject* object = nullptr;
    if (auto look = engine::Resources::Load<engine::Template>(AdvertPlacard::TEMPLATE))
        object = engine::Instantiate(look);
    if (!object) {
        static bool reported = false;
        if (!reported)
            Logger::Warning(std::string("No placard template at '") + AdvertPlacard::TEMPLATE +
                            "'; test adverts show nothing");
        reported = true;
        object = engine::SceneObject::Create("TestAdvert");
    }
    engine::SceneObject::DontDestroyOnLoad(object);
    AdvertPlacard* shown = object->GetComponent<AdvertPlacard>();
    return shown ? shown : object->AddComponent<AdvertPlacard>();
}

}  // namespace

AdvertPlacard* TestAdverts::OpenPlacard(AdvertPlacard::Kind kind, std::function<void(bool)> onClosed) {
    AdvertPlacard* shown = MakePlacard();
    placard = shown;
    // The callback holds this object's pointer, so the owner must call Abandon before the object
    // goes away under a showing placard. The closing time is stored first, so an interstitial
    // asked for from onClosed already meets the cooldown.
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
    // Cleared before showing, so one load pays for one video.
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
