// Command-line options of the drizzle executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Frames of a headless run that sets neither --frames nor --levels: one minute of game time.
constexpr uint64_t DEFAULT_HEADLESS_FRAMES = 3600;

struct RunOptions {
    bool headless = false;
    bool autoplay = false;
    bool checkLevels = false;  // check the level scenes and exit instead of running
    bool help = false;
    std::optional<uint64_t> frames;  // stop after this many frames
    std::optional<int> levels;       // stop after this many level results (the game counts them)
    uint64_t seed = 1;
    std::string dataDir;     // empty: the user's data folder (a window) or a fresh temporary one
    std::string inputFile;   // replay of player input (JSON Lines)
    std::string traceFile;   // "-" for standard output
    std::string statsFile;   // per-frame costs, CSV
    int msaa = -1;           // window multisampling: 0, 2, 4 or 8 samples; -1 chooses by renderer
    std::string configFile;  // game configuration override
    std::string screenshotFile;
    uint64_t screenshotFrame = 0;
    bool atFrameGiven = false;
    std::string scene;      // run this scene instead of the build list's first
    std::string assetsDir;  // empty: the assets folder found next to the executable
};

struct ParseResult {
    RunOptions options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseRunOptions(const std::vector<std::string>& args);
const char* RunOptionsHelp();

}  // namespace engine
