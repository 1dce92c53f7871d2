// Native steps that Java runs: a java.lang.Runnable around a C++ function.
#pragma once

#include <functional>

#include "engine/android/java_object.h"

namespace engine {

// A Runnable (org.drizzle.engine.NativeRunnable) that runs `step` once, on whichever thread runs
// it; a second run does nothing. An exception leaving the step is logged, not passed to Java.
// A Runnable that is never run keeps its step.
JavaObject MakeJavaRunnable(std::function<void()> step);

// Asks `activity` to run `step` on its user-interface thread ("runOnUiThread"). Log lines of the
// step go through MainThreadLog; the running engine writes them on its next frame.
void RunOnUiThread(const JavaObject& activity, std::function<void()> step);

}  // namespace engine
