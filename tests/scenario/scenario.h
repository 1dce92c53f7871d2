// Runs the drizzle executable and reads back its trace.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenario {

struct RunResult {
    int exitCode = -1;
    std::string stderrText;
    std::vector<nlohmann::json> trace;

    // Events named `ev`, in order.
    std::vector<nlohmann::json> Events(const std::string& ev) const;
    const nlohmann::json* First(const std::string& ev) const;
    // Index of the first event named `ev` after `from`, or -1.
    int IndexOf(const std::string& ev, int from = 0) const;
};

// One line of a --stats file.
struct FrameStatsRow {
    uint64_t frame = 0;
    double cpuMs = 0;
    double intervalMs = 0;
    uint64_t drawCalls = 0;
    uint64_t triangles = 0;
    uint64_t allocations = 0;
    uint64_t driverAllocations = 0;
};

// The rows of a --stats file; empty when it is missing or its header is not the expected one.
std::vector<FrameStatsRow> ReadFrameStats(const std::filesystem::path& file);
// "frame:count " for each row in frames [from, to) that allocated; empty when none did.
std::string AllocatingFrames(const std::vector<FrameStatsRow>& rows, uint64_t from, uint64_t to);

// The input of a run of Sprout_1 (canvas units, low on the screen): a tap starts the run; once it
// plays, one finger steers left onto the first plant, right onto the second, back to the middle,
// left again; a second finger steers right for the fourth pickup and the fifth plant (the fence is
// on the left), then back to the middle and left for the last two.
std::string SproutRunInput();

// A fresh folder for one test's data directory, input files and trace.
std::filesystem::path FreshDir(const std::string& name);
void WriteFile(const std::filesystem::path& file, const std::string& text);

// Runs `command` (looked up on PATH) with the environment `env`, standard error into `errFile`,
// waits for it to end and reads the trace it wrote to `traceFile`.
RunResult RunProcess(const std::vector<std::string>& command, char** env,
                     const std::filesystem::path& traceFile, const std::filesystem::path& errFile);

// The two halves of RunProcess, for a test that acts on the process while it runs.
pid_t SpawnProcess(const std::vector<std::string>& command, char** env, const std::filesystem::path& errFile);
RunResult WaitProcess(pid_t pid, const std::filesystem::path& traceFile,
                      const std::filesystem::path& errFile);

// Runs drizzle with `args` (the trace file and data dir are added), waiting for it to end.
RunResult RunDrizzle(const std::vector<std::string>& args, const std::filesystem::path& dir);

}  // namespace scenario
