// A test advert: a full-screen placard with a countdown and a close control.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"

namespace Quillo {

// Counts down in real time (an advert does not pause with the game). The close control ends an
// interstitial once the countdown is over; a rewarded video may be closed early, which forfeits
// the reward. A zero-length countdown has nothing to watch and closes itself on its first update.
// The placard destroys its own scene object when it closes. Its look is the template TEMPLATE (a
// canvas over everything, whose close button calls Close); without one it still works, unseen.
class AdvertPlacard : public engine::Component {
public:
    enum class Kind { INTERSTITIAL, REWARDED };

    static constexpr const char* TEMPLATE = "UI/Adverts/TestAdvert";

    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> countdown;          // whole seconds left; empty once the countdown is over
    engine::Ref<engine::SceneObject> closeButton;  // shown while the advert may be closed

    // `onClosed(watched)`: watched is true when the countdown ran out before the advert closed.
    void Show(Kind kind, float seconds, std::function<void(bool watched)> onClosed);

    Kind GetKind() const { return kind; }
    float RemainingSeconds() const { return remaining; }
    bool CountdownDone() const { return remaining <= 0.0f; }
    bool IsShowing() const { return showing; }
    // The close control.
    void Close();
    // Takes the placard down without running its callback.
    void Dismiss();

    void Update() override;

private:
    void Finish(bool watched);
    void Refresh();

    Kind kind = Kind::INTERSTITIAL;
    float remaining = 0.0f;
    bool zeroLength = false;
    bool showing = false;
    std::function<void(bool)> onClosed;
};

const char* AdvertKindName(AdvertPlacard::Kind kind);

}  // namespace Quillo
