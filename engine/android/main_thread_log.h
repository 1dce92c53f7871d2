// Log lines from threads other than the engine's (the Android user-interface thread): the log
// and its sinks (trace, debug view) belong to the engine's thread, so the lines wait here for it.
#pragma once

#include <string>

#include "engine/core/log.h"

namespace engine {

class MainThreadLog {
public:
    // Safe from any thread.
    static void Post(LogLevel level, std::string message, std::string tag = {});
    // Writes the waiting lines into the engine log, in the order they were posted.
    static void Deliver();
    // From the engine's thread: the running engine delivers at the start of each frame.
    static void DeliverEachFrame();
};

}  // namespace engine
