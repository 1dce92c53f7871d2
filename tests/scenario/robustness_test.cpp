// The executable under hostile conditions: signals, unwritable data folders, no display.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "scenario.h"

// POSIX leaves it to the program to declare this variable. It is a null-terminated array of
// "NAME=value" strings, passed on whole to some runs and filtered by `Environment` for others.
extern char** environ;

namespace scenario {
namespace {

namespace fs = std::filesystem;

const std::string CORE_SAMPLE = std::string(DRIZZLE_ASSETS_DIR) + "/samples/core";

// The process environment without the named variables, with `extra` added.
class Environment {
public:
    // Fills `storage` completely before taking any pointer, because a growing vector moves its
    // strings and would leave earlier pointers dangling. A name given in both `drop` and `extra`
    // is replaced rather than listed twice, which is how one test swaps HOME.
    Environment(const std::vector<std::string>& drop, const std::vector<std::string>& extra) {
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            bool dropped = false;
            // The "=" makes the match cover the full name: dropping HOME removes "HOME=/x" but
            // keeps "HOME_DIR=/x".
            for (const auto& name : drop) dropped = dropped || entry.rfind(name + "=", 0) == 0;
            if (!dropped) storage.push_back(entry);
        }
        storage.insert(storage.end(), extra.begin(), extra.end());
        for (auto& e : storage) pointers.push_back(e.data());
        // The array carries no length, so its reader finds the end by this null.
        pointers.push_back(nullptr);
    }
    // The pointers lead into this object's own strings, so the object must outlive the call that
    // uses them.
    char** Get() { return pointers.data(); }

private:
    std::vector<std::string> storage;
    std::vector<char*> pointers;
};

// False while the file does not exist yet, since reads from an unopened stream fail; that lets a
// caller poll for it. A last line without its newline counts too.
bool HasLines(const fs::path& file, int lines) {
    std::ifstream in(file);
    std::string line;
    for (int n = 0; n < lines; ++n)
        if (!std::getline(in, line)) return false;
    return true;
}

// A log event without `msg` is read as an empty string and so does not match.
bool HasLog(const RunResult& run, const std::string& text) {
    for (const auto& e : run.Events("log"))
        if (e.value("msg", "").find(text) != std::string::npos) return true;
    return false;
}

TEST(RobustnessScenarioTest, AStopSignalEndsTheRunWithItsSaveAndACompleteTrace) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        auto dir = FreshDir("signal");
        fs::path trace = dir / "trace.jsonl";
        // The frame budget is far too large to be reached here, so the signal is what ends the
        // run, as the reason "interrupted" confirms below.
        pid_t pid = SpawnProcess({DRIZZLE_EXE, "--headless", "--assets", CORE_SAMPLE, "--frames", "100000000",
                                  "--trace", trace.string(), "--data-dir", (dir / "data").string()},
                                 environ, dir / "stderr.txt");
        // Guards the `kill` below, where 0 would signal the test's own process group and -1 every
        // process it may signal.
        ASSERT_GT(pid, 0);
        // Flushed once a frame, so the first lines show the run is under way.
        for (int wait = 0; wait < 500 && !HasLines(trace, 3); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Sent once three trace lines exist, or after 500 waits of 10 ms, about 5 seconds. By
        // default these signals kill a process at once, so one arriving before the program handles
        // them would leave no summary.
        kill(pid, signal);
        RunResult run = WaitProcess(pid, trace, dir / "stderr.txt");
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace.back()["ev"], "summary");
        EXPECT_EQ(run.trace.back()["reason"], "interrupted");
        EXPECT_TRUE(fs::exists(dir / "data" / "settings.db"));
    }
}

TEST(RobustnessScenarioTest, AHeadlessRunWithoutADataDirLeavesThePlayersSaveAlone) {
    auto dir = FreshDir("nodatadir");
    fs::path home = dir / "home";
    fs::create_directories(home);
    // With XDG_DATA_HOME unset, the usual place for user data is under HOME, which now points at
    // an empty folder. A stray save would therefore show up there.
    Environment env({"HOME", "XDG_DATA_HOME"}, {"HOME=" + home.string()});
    fs::path trace = dir / "trace.jsonl";
    // No --frames: the default budget ends the run.
    RunResult run =
        RunProcess({DRIZZLE_EXE, "--headless", "--assets", CORE_SAMPLE, "--trace", trace.string()}, env.Get(),
                   trace, dir / "stderr.txt");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.trace.back()["frames"], 3600);
    EXPECT_TRUE(fs::is_empty(home)) << "the run wrote into the player's home folder";
}

TEST(RobustnessScenarioTest, WithoutADisplayTheGameSaysSoAndRunsHeadless) {
    auto dir = FreshDir("nodisplay");
    // SDL_VIDEODRIVER goes as well, because it could name a video driver that needs no display.
    // The command below has no `--headless`, so the fallback must come from the program itself.
    Environment env({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {});
    fs::path trace = dir / "trace.jsonl";
    RunResult run = RunProcess({DRIZZLE_EXE, "--assets", CORE_SAMPLE, "--frames", "30", "--trace",
                                trace.string(), "--data-dir", (dir / "data").string()},
                               env.Get(), trace, dir / "stderr.txt");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("no display found"), std::string::npos) << run.stderrText;
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back()["platform"], "headless");
    EXPECT_EQ(run.trace.back()["frames"], 30);
}

TEST(RobustnessScenarioTest, ALevelListNamingTheGameSceneFallsBackToTheFirstLevel) {
    auto dir = FreshDir("levelsdata");
    // Two kinds of unusable entry: "game" is a real scene but no level, and "NoSuchLevel" is no
    // scene at all.
    for (const char* level : {"game", "NoSuchLevel"}) {
        SCOPED_TRACE(level);
        WriteFile(dir / "config.json", std::string("{\"levelsData\": [\"") + level + "\"]}");
        RunResult run =
            RunDrizzle({"--headless", "--frames", "120", "--config", (dir / "config.json").string()}, dir);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const nlohmann::json* begun = run.First("level_begin");
        ASSERT_NE(begun, nullptr) << "the game never began a level";
        EXPECT_EQ((*begun)["scene"], "Sprout_1");
        int gameScenes = 0;
        for (const auto& e : run.Events("scene_loaded")) gameScenes += e["scene"] == "game" ? 1 : 0;
        // The game scene is loaded once as the game itself; a second load would mean that the list
        // entry was played as a level.
        EXPECT_EQ(gameScenes, 1);
    }
}

// Permissions do not bind root, so the game runs as an unprivileged user there.
std::vector<std::string> Unprivileged(std::vector<std::string> command) {
    // For other users the command stays as it is. For root it gets a prefix: {exe, "--headless"}
    // becomes {"setpriv", its four options, exe, "--headless"}, so the program's own arguments
    // keep their order.
    if (getuid() != 0) return command;
    command.insert(command.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    return command;
}

TEST(RobustnessScenarioTest, TheGamePlaysOnAReadOnlyDataFolderAndSaysProgressIsNotSaved) {
    auto dir = FreshDir("readonly");
    fs::path data = dir / "data";
    // A first run makes a real store with the game's settings in it.
    RunResult first = RunDrizzle({"--headless", "--frames", "30"}, dir);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    // Without an existing store the second run would meet an empty folder, which is a different
    // case from a store it cannot write.
    ASSERT_TRUE(fs::exists(data / "settings.db"));

    // Under root the game runs as another user, who needs write access here to create its trace
    // file.
    fs::permissions(dir, fs::perms::all);
    fs::path trace = dir / "trace-ro.jsonl";
    fs::path input = dir / "pause.jsonl";
    WriteFile(input, "{\"f\":60,\"type\":\"pause\"}\n{\"f\":70,\"type\":\"resume\"}\n");
    fs::permissions(input, fs::perms(0644));
    for (const auto& entry : fs::recursive_directory_iterator(data))
        fs::permissions(entry.path(), fs::perms(0644));
    // Without the write bit nothing can be created, renamed or removed in the folder. This is the
    // part that binds a normal test user, who owns the files and may still write to them.
    fs::permissions(data, fs::perms(0555));
    RunResult run =
        RunProcess(Unprivileged({DRIZZLE_EXE, "--headless", "--frames", "120", "--input", input.string(),
                                 "--trace", trace.string(), "--data-dir", data.string()}),
                   environ, trace, dir / "stderr-ro.txt");
    // Restored before the checks, since a failing ASSERT leaves the test at once and the folder
    // would stay locked against a later cleanup.
    fs::permissions(data, fs::perms(0755));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(HasLog(run, "Progress will not be saved")) << run.stderrText;
    EXPECT_EQ(run.trace.back()["ev"], "summary");
    EXPECT_FALSE(fs::exists(data / "settings.db.broken-1"));
}

}  // namespace
}  // namespace scenario
