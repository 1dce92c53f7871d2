// Registration functions are called by every test, sample and start-up path that needs their
// types; the first call does the work:  if (!engine::FirstCallOf<&RegisterAudioTypes>()) return;
#pragma once

namespace engine {

// True the first time it is asked for `Function`, false ever after. Main thread only.
template <auto Function>
bool FirstCallOf() {
    static bool called = false;
    if (called) return false;
    called = true;
    return true;
}

}  // namespace engine
