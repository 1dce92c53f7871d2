// Containing errors thrown by game code inside the engine's callbacks into it.
#pragma once

#include <utility>

namespace engine {

class Component;

// Logs the exception being handled with the component's object path and the hook's name. Call it
// only from inside a catch block.
void ReportCallbackError(const Component* component, const char* hook) noexcept;

// One component that throws from a hook must not stop the frame loop, or skip the saves and the
// trace that follow it at exit: the error is logged and the engine goes on with the next callback.
template <class F>
void GuardCallback(const Component* component, const char* hook, F&& call) noexcept {
    try {
        std::forward<F>(call)();
    } catch (...) {
        ReportCallbackError(component, hook);
    }
}

}  // namespace engine
