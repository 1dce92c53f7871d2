#include "window_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace window_test {

namespace fs = std::filesystem;

namespace {

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!dir.empty() && ::access((fs::path(dir) / tool).c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::string NameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// The environment of this process with `extra` set over it, as spawn wants it; `storage` owns the
// text.
std::vector<char*> Environment(const std::vector<std::string>& extra, std::vector<std::string>& storage) {
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool overridden = false;
        for (const std::string& x : extra) overridden = overridden || NameOf(x) == NameOf(entry);
        if (!overridden) storage.push_back(entry);
    }
    storage.insert(storage.end(), extra.begin(), extra.end());
    std::vector<char*> env;
    for (auto& e : storage) env.push_back(e.data());
    env.push_back(nullptr);
    return env;
}

}  // namespace

std::string MissingTools() {
    std::string missing;
    for (const char* tool : {"xvfb-run", "Xvfb", "xauth", "xdotool"})
        if (!OnPath(tool)) missing += std::string(missing.empty() ? "" : ", ") + tool;
    return missing;
}

scenario::RunResult RunInWindow(const std::vector<std::string>& args, const fs::path& dir,
                                const std::vector<std::string>& environment, const fs::path& launcher,
                                bool traced) {
    fs::path traceFile = dir / "trace.jsonl";
    fs::path errFile = dir / "stderr.txt";
    std::vector<std::string> all = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"};
    if (!launcher.empty()) all.push_back(launcher.string());
    all.push_back(DRIZZLE_EXE);
    all.insert(all.end(), args.begin(), args.end());
    if (traced) all.insert(all.end(), {"--trace", traceFile.string()});
    all.insert(all.end(), {"--data-dir", (dir / "data").string()});
    // In sanitizer builds: SDL's D-Bus and Mesa's llvmpipe lose a few allocations when the window
    // closes, in frames LeakSanitizer cannot name; the GL unit tests keep leak checks on our code.
    std::vector<std::string> extra = environment;
    const char* asan = std::getenv("ASAN_OPTIONS");
    extra.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                    "detect_leaks=0");
    std::vector<std::string> envText;
    std::vector<char*> env = Environment(extra, envText);
    return scenario::RunProcess(all, env.data(), traceFile, errFile);
}

}  // namespace window_test
