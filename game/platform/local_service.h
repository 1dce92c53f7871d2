// The local stand-in for a third-party SDK (social network, app analytics): it is initialised,
// follows pause and resume, and writes what it is told to the trace.
#pragma once

#include <string>

namespace Quillo {

class LocalService {
public:
    explicit LocalService(std::string serviceName) : name(std::move(serviceName)) {}

    void Initialize();
    void OnApplicationPause(bool paused);
    bool IsInitialized() const { return initialized; }
    bool IsPaused() const { return paused; }

private:
    std::string name;
    bool initialized = false;
    bool paused = false;
};

}  // namespace Quillo
