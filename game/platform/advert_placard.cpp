#include "game/platform/advert_placard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace Quillo {

const char* AdvertKindName(AdvertPlacard::Kind kind) {
    return kind == AdvertPlacard::Kind::REWARDED ? "rewarded" : "interstitial";
}

void AdvertPlacard::Show(Kind advertKind, float seconds, std::function<void(bool)> closed) {
    kind = advertKind;
    remaining = std::max(seconds, 0.0f);
    // An advert of no length, negative input included, closes itself as watched on the next
    // Update, so the callback never runs inside Show.
    zeroLength = remaining <= 0.0f;
    showing = true;
    onClosed = std::move(closed);
    if (engine::Label* label = title.Get())
        label->SetText(kind == Kind::REWARDED ? "Test rewarded video" : "Test advert");
    Refresh();
    engine::Trace::Emit("advert",
                        {{"kind", AdvertKindName(kind)}, {"state", "shown"}, {"seconds", remaining}});
}

void AdvertPlacard::Refresh() {
    if (engine::Label* label = countdown.Get()) {
        // Rounded up, so 4.2 seconds left reads 5.
        label->SetText(CountdownDone() ? std::string()
                                       : std::to_string(static_cast<int>(std::ceil(remaining))));
    }
    if (engine::SceneObject* button = closeButton.Get())
        button->SetActive(kind == Kind::REWARDED || CountdownDone());
}

void AdvertPlacard::Close() {
    if (!showing) return;
    // An interstitial must run out first; a rewarded advert may close early and then reports
    // false.
    if (kind == Kind::INTERSTITIAL && !CountdownDone()) return;
    Finish(CountdownDone());
}

void AdvertPlacard::Dismiss() {
    showing = false;
    onClosed = nullptr;
    engine::SceneObject::Destroy(&GetSceneObject());
}

void AdvertPlacard::Update() {
    if (!showing) return;
    if (zeroLength) {
        Finish(true);
        return;
    }
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    remaining = std::max(0.0f, remaining - engine::Time::UnscaledDeltaTime());
    Refresh();
}

void AdvertPlacard::Finish(bool watched) {
    showing = false;
    engine::Trace::Emit("advert",
                        {{"kind", AdvertKindName(kind)}, {"state", "closed"}, {"watched", watched}});
    // Closed before the callback runs, so a callback that asks for another advert finds none showing.
    engine::SceneObject::Destroy(&GetSceneObject());
    // The member is emptied before the call, so the callback cannot be run twice.
    auto callback = std::move(onClosed);
    onClosed = nullptr;
    if (callback) callback(watched);
}

}  // namespace Quillo
