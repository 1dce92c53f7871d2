/*
 * Makes the service layer's types known to the engine's reflection, under the names given as
 * strings. RegisterPlatformTypes is the entry point; it registers the enum names and the
 * components, then hands over to RegisterEvents for the event assets and their listeners. Those
 * strings are what a lookup by name has to match, in the way LevelCollectionNames finds "items",
 * so renaming one breaks its users even though the code still compiles.
 */
#include "game/platform/platform_types.h"

#include "engine/core/first_call.h"
#include "engine/core/reflect.h"
#include "game/platform/advert_placard.h"
#include "game/platform/basic_event.h"
#include "game/platform/basic_event_listener.h"
#include "game/platform/cross_promo.h"
#include "game/platform/facebook_manager.h"
#include "game/platform/firebase_manager.h"
#include "game/platform/game_application.h"
#include "game/platform/int_event.h"
#include "game/platform/int_event_listener.h"
#include "game/platform/quillo_boot.h"
#include "game/platform/tracking_manager.h"
#include "game/platform/ui_feedback_type.h"

namespace Quillo {

namespace {

// Members the listeners take over from their common base, as members of the listener itself.
template <class Listener, class V, class Base>
V Listener::*AsMemberOf(V Base::*member) {
    // The address of an inherited member has the base's type, even when written as
    // &Listener::Event. The cast to the derived class names the same member.
    return static_cast<V Listener::*>(member);
}

// Works for any listener class with Event, Response and OnEventRaised, whatever argument the last
// one takes.
template <class Listener>
void RegisterListener(const char* name) {
    engine::Reflect<Listener>(name)
        .Field("Event", AsMemberOf<Listener>(&Listener::Event))
        .Field("Response", AsMemberOf<Listener>(&Listener::Response))
        .Method("OnEventRaised", &Listener::OnEventRaised);
}

void RegisterEvents() {
    engine::Reflect<BasicEvent>("BasicEvent");
    engine::Reflect<IntEvent>("IntEvent");
    RegisterListener<BasicEventListener>("BasicEventListener");
    RegisterListener<IntEventListener>("IntEventListener");
}

}  // namespace

void RegisterPlatformTypes() {
    // Later calls return here, so several callers may ask for the registration without repeating
    // it.
    if (!engine::FirstCallOf<&RegisterPlatformTypes>()) return;

    engine::EnumNames::RegisterTable(UI_FEEDBACK_TYPE_NAMES);
    engine::Reflect<QuilloBoot>("QuilloBoot")
        .Field("forceOfflineData", &QuilloBoot::forceOfflineData)
        .Field("setupAdsAtStart", &QuilloBoot::setupAdsAtStart)
        .Field("showBannerAfterLoad", &QuilloBoot::showBannerAfterLoad)
        .Field("showATTPopup", &QuilloBoot::showATTPopup);
    engine::Reflect<GameApplication>("GameApplication")
        .Method("EnableDebugMode", &GameApplication::EnableDebugMode)
        .Method("RequestAuthorizationTracking", &GameApplication::RequestAuthorizationTracking);
    // These four are registered by type name alone, with no fields or methods reachable through
    // reflection.
    engine::Reflect<TrackingManager>("TrackingManager");
    engine::Reflect<CrossPromo>("CrossPromo");
    engine::Reflect<FacebookManager>("FacebookManager");
    engine::Reflect<FirebaseManager>("FirebaseManager");
    engine::Reflect<AdvertPlacard>("AdvertPlacard")
        .Field("title", &AdvertPlacard::title)
        .Field("countdown", &AdvertPlacard::countdown)
        .Field("closeButton", &AdvertPlacard::closeButton)
        .Method("Close", &AdvertPlacard::Close);
    RegisterEvents();
}

}  // namespace Quillo
