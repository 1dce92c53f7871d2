/*
 * Hands the singleton's awakening and the application's pause changes straight to its
 * LocalService.
 */
#include "game/platform/facebook_manager.h"

namespace Quillo {

void FacebookManager::AwakeSingleton() {
    service.Initialize();
}

void FacebookManager::OnApplicationPause(bool paused) {
    service.OnApplicationPause(paused);
}

}  // namespace Quillo
