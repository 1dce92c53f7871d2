/*
 * Ties a label's refresh to the event hub for the component's lifetime.
 */
#include "game/localization/self_localizing_component.h"

#include "game/core/event_listener.h"

void SelfLocalizingComponent::Start() {
    if (EventListener* hub = EventListener::Instance()) hub->LanguageChangedEvents += RefreshDelegate();
}

void SelfLocalizingComponent::OnDestroy() {
    if (EventListener* hub = EventListener::Instance()) hub->LanguageChangedEvents -= RefreshDelegate();
}

// Start and OnDestroy both build the delegate here, so the removal names the same object and
// method.
Quillo::Delegate<> SelfLocalizingComponent::RefreshDelegate() {
    return Quillo::Delegate<>::Bind<SelfLocalizingComponent>(this, &SelfLocalizingComponent::OnEnable);
}
