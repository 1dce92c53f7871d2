// The base of the five self-localizing label components: one refresh, run when the component is
// enabled and on every dispatch of the event hub's LanguageChangedEvents.
#pragma once

#include "engine/core/component.h"
#include "game/platform/delegate.h"

// Registers its refresh with the hub at its first Start and removes it at destruction (nothing
// without a hub), so a registered label follows a language change even while it is inactive; a
// component whose object never became active never registers. The refresh is the virtual OnEnable,
// so a subclass's override is what gets registered.
class SelfLocalizingComponent : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    // The refresh.
    void OnEnable() override = 0;

private:
    Quillo::Delegate<> RefreshDelegate();
};
