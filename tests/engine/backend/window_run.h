// Runs the drizzle executable in a window under Xvfb (Mesa's software GL); headless runs and the
// results come from the scenario helpers.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "scenario.h"

namespace window_test {

// Empty when xvfb-run, Xvfb, xauth and xdotool are all installed; otherwise what is missing.
std::string MissingTools();

// drizzle `args` (trace and data folder in `dir`) in a window on a fresh virtual display,
// started through `launcher` (a script that drives the window) when one is given;
// `environment` adds NAME=value entries. Waits for it to end. Without `traced` no trace is
// written (a trace builds its lines as JSON in the frames that have events).
scenario::RunResult RunInWindow(const std::vector<std::string>& args, const std::filesystem::path& dir,
                                const std::vector<std::string>& environment = {},
                                const std::filesystem::path& launcher = {}, bool traced = true);

}  // namespace window_test
