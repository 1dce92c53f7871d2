// Claims on the result screen through the real executable: the balance they store, across levels,
// restarts and a killed process.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/stored_settings.h"
#include "scenario.h"

// Plays scripted clicks into the game's executable and compares the credits in its trace with the
// balance left in the data directory. One test follows a single run from level to level and checks
// the order of events around each claim. The other kills the process while credits are coming in,
// uses the traced money lines to bound what may be stored, and then starts again from the same
// directory. The store is read only after the process has ended.
extern char** environ;

namespace scenario {
namespace {

namespace fs = std::filesystem;

const std::string CLAIMS = std::string(DRIZZLE_TEST_DATA_DIR) + "/claims";
const std::string BUTTONS = "UI/Foreground/ResultView/Content/Buttons/";

// A click on `button` every ten frames of [from, to].
std::string Clicks(const std::string& button, int from, int to) {
    std::string lines;
    // Both ends count: 190 to 330 gives 15 clicks. Repeating them spares the script from knowing
    // the exact frame in which a button starts to respond.
    for (int f = from; f <= to; f += 10)
        lines +=
            "{\"f\":" + std::to_string(f) + ",\"type\":\"click\",\"target\":\"" + BUTTONS + button + "\"}\n";
    return lines;
}

int StoredBalance(const fs::path& dataDir) {
    engine::StoredSettings store;
    store.Open(dataDir);
    // The default of -1 keeps a missing save apart from a stored balance of zero.
    return store.GetInt("SAVE_MONEY", -1);
}

int CountLines(const fs::path& file, const std::string& text) {
    // A file that does not exist yet counts as 0 lines, so the trace can be polled before the
    // process has created it.
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos;
    return count;
}

TEST(ClaimsScenarioTest, ThreeLevelsEachEndWithAClaimThatRaisesTheBalanceBeforeTheNextBegins) {
    auto dir = FreshDir("claims");
    // Level 1 is won and claimed plainly; the next level is lost (and so played again), claimed through
    // the video (x4) and then plainly: a loss credits as a win does.
    WriteFile(dir / "in.jsonl",
              Clicks("Claim", 190, 330) + Clicks("Multiple", 340, 520) + Clicks("Claim", 530, 900));
    RunResult run = RunDrizzle({"--headless", "--assets", CLAIMS, "--input", (dir / "in.jsonl").string(),
                                "--levels", "4", "--frames", "1500"},
                               dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The video multiplies the plain 500 by four, so the balance runs 500, 500 + 2000 = 2500, then
    // 3000.
    const struct {
        bool win;
        const char* kind;
        int amount, balance;
    } expected[] = {{true, "plain", 500, 500}, {false, "x4", 2000, 2500}, {false, "plain", 500, 3000}};
    int at = run.IndexOf("level_begin");
    ASSERT_GE(at, 0);
    for (const auto& level : expected) {
        SCOPED_TRACE(level.kind);
        const int result = run.IndexOf("level_result", at);
        int pushed = result;
        // Passes over pushes of other views until the result screen's. If there is none, the index
        // turns negative, which ends the loop and fails the assertion below.
        while (pushed >= 0 && run.trace[pushed].value("path", "") != "UI/Views/ResultView")
            pushed = run.IndexOf("view_push", pushed);
        const int claim = run.IndexOf("claim", pushed);
        const int money = run.IndexOf("money", claim - 1);
        const int begun = run.IndexOf("level_begin", money);
        ASSERT_TRUE(result >= 0 && pushed > result && claim > pushed && money >= claim && begun > money)
            << "result, result view, claim, balance, next level";
        EXPECT_EQ(run.trace[result]["win"], level.win);
        EXPECT_EQ(run.trace[claim]["kind"], level.kind);
        EXPECT_EQ(run.trace[claim]["amount"], level.amount);
        EXPECT_EQ(run.trace[money]["balance"], level.balance);
        for (int i = claim + 1; i < begun; ++i)
            EXPECT_FALSE(run.trace[i].value("kind", "") == "rewarded" &&
                         run.trace[i].value("state", "") == "shown")
                << "no second video after the claim: " << run.trace[i].dump();
        at = begun;
    }
    EXPECT_EQ(run.Events("claim").size(), 3u);
    EXPECT_EQ(StoredBalance(dir / "data"), 3000);
}

TEST(ClaimsScenarioTest, AKilledProcessRestartsWithTheOldOrTheNewBalance) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto dir = FreshDir("claims-kill");
        const fs::path trace = dir / "trace.jsonl";
        WriteFile(dir / "in.jsonl", Clicks("Claim", 190, 20000));
        pid_t pid = SpawnProcess(
            {DRIZZLE_EXE, "--headless", "--assets", CLAIMS, "--input", (dir / "in.jsonl").string(),
             "--frames", "20000", "--trace", trace.string(), "--data-dir", (dir / "data").string()},
            environ, dir / "stderr.txt");
        // Must hold before the kill below: on POSIX a pid of 0 or -1 would signal the test's own
        // process group or every process it may signal.
        ASSERT_GT(pid, 0);
        // Killed a little later each round, while claims keep crediting.
        for (int wait = 0; wait < 3000 && CountLines(trace, "\"ev\":\"money\"") < 2 + round; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The wait above ends at 2, 3 or 4 traced credits, and this adds 0, 7 or 14 ms, so the
        // kill lands at a different point in each round.
        std::this_thread::sleep_for(std::chrono::milliseconds(7 * round));
        // SIGKILL cannot be caught, so nothing can be saved on the way out and the balance must
        // already have been stored.
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        WaitProcess(pid, trace, dir / "stderr.txt");

        const int traced = CountLines(trace, "\"ev\":\"money\"");
        ASSERT_GE(traced, 2) << "the kill came while money was being credited";
        const int stored = StoredBalance(dir / "data");
        // Credits here come in steps of 500, so any remainder means a damaged value. A missing
        // save fails as well, as -1 % 500 is -1.
        EXPECT_EQ(stored % 500, 0) << stored;
        // With three traced credits the store may hold 1000, 1500 or 2000.
        EXPECT_GE(stored, 500 * traced - 500) << "a credit the trace saw cannot be lost but the last";
        EXPECT_LE(stored, 500 * traced + 500) << "at most one credit the trace had not flushed yet";

        // The next start goes on from the stored balance.
        WriteFile(dir / "again.jsonl", Clicks("Claim", 190, 400));
        RunResult again = RunDrizzle({"--headless", "--assets", CLAIMS, "--input",
                                      (dir / "again.jsonl").string(), "--levels", "2", "--frames", "800"},
                                     dir);
        ASSERT_EQ(again.exitCode, 0) << again.stderrText;
        const nlohmann::json* first = again.First("money");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ((*first)["balance"], stored + 500);
    }
}

}  // namespace
}  // namespace scenario
