/*
 * Initialize takes effect and is traced only once, while each pause or resume call is traced, even
 * a repeated one.
 */
#include "game/platform/local_service.h"

#include "game/platform/service_trace.h"

namespace Quillo {

void LocalService::Initialize() {
    if (initialized) return;
    initialized = true;
    TraceServiceCall(name + ".Initialize");
}

void LocalService::OnApplicationPause(bool isPaused) {
    paused = isPaused;
    TraceServiceCall(name + (isPaused ? ".Pause" : ".Resume"));
}

}  // namespace Quillo
