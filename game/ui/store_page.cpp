/*
 * Builds the store link from the running app's package identifier and opens it, after playing the
 * accept sound and sending the caller's tracking event. Sound and tracking are skipped when their
 * managers are absent.
 */
#include "game/ui/store_page.h"

#include "engine/core/application.h"
#include "game/audio/sound_system.h"
#include "game/platform/tracking_manager.h"

namespace GeneralGame {

std::string StorePageLink() {
    return "market://details?id=" + engine::Application::PackageIdentifier();
}

void OpenStorePage(const std::string& trackingEvent) {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::UI_ACCEPT);
    if (Quillo::TrackingManager* tracking = Quillo::TrackingManager::Instance())
        tracking->SendEvent(trackingEvent);
    engine::Application::OpenURL(StorePageLink());
}

}  // namespace GeneralGame
