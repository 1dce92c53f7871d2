/*
 * Starts a program as a child process, waits for it to end and turns the files it left behind into
 * values a test can check. A run goes from SpawnProcess, which sends standard error to a file, to
 * WaitProcess, which collects the exit status and only then reads that file and the JSON trace.
 * RunDrizzle puts both files and the data folder under one directory, so runs that share a
 * directory share stored data. The rest prepares input files and reads per-frame statistics.
 */
#include "scenario.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace scenario {

namespace fs = std::filesystem;

std::vector<nlohmann::json> RunResult::Events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : trace)
        if (line.value("ev", "") == ev) out.push_back(line);
    return out;
}

// The pointer leads into `trace`, so it is good only while this result lives and its trace is left
// alone.
const nlohmann::json* RunResult::First(const std::string& ev) const {
    for (const auto& line : trace)
        if (line.value("ev", "") == ev) return &line;
    return nullptr;
}

// The search includes `from` itself: to step past a hit at 4, pass 5.
int RunResult::IndexOf(const std::string& ev, int from) const {
    for (int i = from; i < static_cast<int>(trace.size()); ++i)
        if (trace[i].value("ev", "") == ev) return i;
    return -1;
}

fs::path FreshDir(const std::string& name) {
    fs::path dir =
        fs::temp_directory_path() / ("drizzle-scenario-" + name + "-" + std::to_string(::getpid()));
    // The process id keeps test programs running at once apart; a second call with the same name
    // in one process wipes the first folder.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

pid_t SpawnProcess(const std::vector<std::string>& command, char** env, const fs::path& errFile) {
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    // The pointers lead into `args`, which must not change until the spawn is done; posix_spawnp
    // also needs the closing null.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

RunResult WaitProcess(pid_t pid, const fs::path& traceFile, const fs::path& errFile) {
    RunResult result;
    // A failed spawn keeps the default exit code of -1; waitpid given -1 would wait for some other
    // child.
    if (pid <= 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    // A process killed by signal 9 reports 137, as a shell would.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream err(errFile);
    std::stringstream errText;
    errText << err.rdbuf();
    result.stderrText = errText.str();
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a line that is not JSON is stored as a discarded value.
        if (!line.empty()) result.trace.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return result;
}

RunResult RunProcess(const std::vector<std::string>& command, char** env, const fs::path& traceFile,
                     const fs::path& errFile) {
    return WaitProcess(SpawnProcess(command, env, errFile), traceFile, errFile);
}

std::vector<FrameStatsRow> ReadFrameStats(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    const std::string header = "frame,cpu_ms,interval_ms,draw_calls,triangles,allocations,driver_allocations";
    if (!std::getline(in, line) || line != header) return {};
    std::vector<FrameStatsRow> rows;
    while (std::getline(in, line)) {
        FrameStatsRow r;
        char comma;
        std::istringstream fields(line);
        fields >> r.frame >> comma >> r.cpuMs >> comma >> r.intervalMs >> comma >> r.drawCalls >> comma >>
            r.triangles >> comma >> r.allocations >> comma >> r.driverAllocations;
        // One row with a missing or unreadable number empties the whole result rather than leaving
        // a gap.
        if (fields.fail()) return {};
        rows.push_back(r);
    }
    return rows;
}

std::string AllocatingFrames(const std::vector<FrameStatsRow>& rows, uint64_t from, uint64_t to) {
    std::string allocating;
    for (const FrameStatsRow& r : rows) {
        if (r.frame >= from && r.frame < to && r.allocations > 0)
            allocating += std::to_string(r.frame) + ":" + std::to_string(r.allocations) + " ";
    }
    return allocating;
}

std::string SproutRunInput() {
    struct Pointer {
        int frame;
        const char* type;
        int x;
    };
    // clang-format off
    const std::vector<Pointer> pointers{
        {300, "down", 540}, {306, "up", 540},
        {420, "down", 540}, {495, "move", 290}, {600, "move", 790}, {840, "move", 540}, {930, "move", 290},
        {1040, "up", 290},
        {1100, "down", 540}, {1110, "move", 790}, {1120, "move", 1040}, {1390, "move", 790},
        {1480, "move", 540}, {1600, "up", 540}};
    // clang-format on
    std::string input;
    for (const Pointer& p : pointers)
        input += "{\"f\":" + std::to_string(p.frame) + ",\"type\":\"" + p.type +
                 "\",\"x\":" + std::to_string(p.x) + ",\"y\":1400}\n";
    return input;
}

RunResult RunDrizzle(const std::vector<std::string>& args, const fs::path& dir) {
    fs::path traceFile = dir / "trace.jsonl";
    std::vector<std::string> command = {DRIZZLE_EXE};
    command.insert(command.end(), args.begin(), args.end());
    command.insert(command.end(), {"--trace", traceFile.string(), "--data-dir", (dir / "data").string()});
    return RunProcess(command, environ, traceFile, dir / "stderr.txt");
}

}  // namespace scenario
