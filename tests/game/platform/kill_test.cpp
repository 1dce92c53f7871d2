// The player's money and sound settings survive the process being killed in the middle of saving.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/stored_settings.h"
#include "game/audio/audio_setting.h"
#include "game/platform/offline_data.h"

namespace {

namespace fs = std::filesystem;

// More trials with DRIZZLE_KILL_TRIALS=N (the long run); the test suite runs a few dozen.
int Trials() {
    const char* env = std::getenv("DRIZZLE_KILL_TRIALS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 40;
}

// What the writer has seen committed, shared across fork.
struct Progress {
    std::atomic<int> money{0};
    std::atomic<int> volumeStep{0};
};

AudioSetting SettingFor(int step) {
    AudioSetting setting;
    setting.musicVolume = static_cast<float>(step % 101) / 100.0f;
    setting.musicEnabled = step % 2 == 0;
    return setting;
}

// Saves as the game does: money through its key after each reward, the sound settings as their
// JSON text now and then (a pause), a full save every so often.
[[noreturn]] void RunWriter(const fs::path& dir, Progress* progress) {
    engine::Log::SetConsoleEnabled(false);
    engine::StoredSettings::Current().Open(dir);
    for (int round = 1;; ++round) {
        int money = progress->money.load() + 1;
        Quillo::OfflineData::SetInt("SAVE_MONEY", money);
        progress->money.store(money);
        if (round % 3 == 0) {
            int step = progress->volumeStep.load() + 1;
            Quillo::OfflineData::SetString("audio_settings", SettingFor(step).ToJson());
            progress->volumeStep.store(step);
        }
        if (round % 50 == 0) engine::StoredSettings::Current().Save();
    }
}

TEST(KillTest, MoneyAndSoundSettingsSurviveSigkillAtRandomMoments) {
    std::string pattern = (fs::path(testing::TempDir()) / "kill_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    auto* progress = static_cast<Progress*>(
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(progress, MAP_FAILED);
    new (progress) Progress();
    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE("delay seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);

    std::vector<std::string> warnings;
    int sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Warning) warnings.push_back(line.message);
    });
    engine::Log::SetConsoleEnabled(false);
    const int trials = Trials();
    for (int trial = 0; trial < trials; ++trial) {
        const int before = progress->money.load();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunWriter(dir, progress);
        // Once it writes, so the kill falls among the writes and not into the start.
        for (int wait = 0; wait < 5000 && progress->money.load() == before; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in trial " << trial;

        engine::StoredSettings& store = engine::StoredSettings::Current();
        store.Open(dir);
        const int committed = progress->money.load();
        const int money = Quillo::OfflineData::GetInt("SAVE_MONEY", 0);
        // The write in flight when the kill came may have landed or not; nothing else may be lost.
        EXPECT_TRUE(money == committed || money == committed + 1)
            << "trial " << trial << ": money " << money << ", last committed " << committed;
        const int step = progress->volumeStep.load();
        const std::string text = Quillo::OfflineData::GetString("audio_settings", "");
        if (step > 0) {
            EXPECT_TRUE(text == SettingFor(step).ToJson() || text == SettingFor(step + 1).ToJson())
                << "trial " << trial << ": sound settings " << text;
        }
        progress->money.store(money);
        if (text == SettingFor(step + 1).ToJson()) progress->volumeStep.store(step + 1);
        store.Close();
        if (HasFailure()) break;
    }
    engine::Log::RemoveSink(sink);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".broken"), std::string::npos) << entry.path();
    EXPECT_GT(progress->money.load(), trials) << "the writer got to write between the kills";
    fs::remove_all(dir);
    munmap(progress, sizeof(Progress));
}

}  // namespace
