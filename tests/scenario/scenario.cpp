#include "scenario.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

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

const nlohmann::json* RunResult::First(const std::string& ev) const {
    for (const auto& line : trace)
        if (line.value("ev", "") == ev) return &line;
    return nullptr;
}

int RunResult::IndexOf(const std::string& ev, int from) const {
    for (int i = from; i < static_cast<int>(trace.size()); ++i)
        if (trace[i].value("ev", "") == ev) return i;
    return -1;
}

fs::path FreshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("drizzle-scenario-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

RunResult RunDrizzle(const std::vector<std::string>& args, const fs::path& dir) {
    fs::path traceFile = dir / "trace.jsonl";
    fs::path errFile = dir / "stderr.txt";
    std::vector<std::string> all = {DRIZZLE_EXE};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--trace", traceFile.string(), "--data-dir", (dir / "data").string()});
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    RunResult result;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return result;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream err(errFile);
    std::stringstream errText;
    errText << err.rdbuf();
    result.stderrText = errText.str();
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        result.trace.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return result;
}

}  // namespace scenario
