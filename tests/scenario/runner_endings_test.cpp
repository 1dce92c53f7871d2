// Whole runner levels through the real executable: each of the three endings won from the first
// touch, and a run lost in a deadly zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario.h"

namespace scenario {
namespace {

constexpr const char* START_TOUCH =
    "{\"f\":300,\"type\":\"down\",\"x\":540,\"y\":1400}\n{\"f\":305,\"type\":\"up\",\"x\":540,\"y\":1400}\n";

// Plays `level` alone (the configuration's level list) with `input`, until its result.
RunResult PlayLevel(const std::string& level, const std::string& input, const std::string& name) {
    auto dir = FreshDir(name);
    WriteFile(dir / "config.json", "{\"cfgId\": \"scenario\", \"levelsData\": [\"" + level + "\"]}");
    WriteFile(dir / "input.jsonl", input);
    return RunDrizzle({"--headless", "--config", (dir / "config.json").string(), "--input",
                       (dir / "input.jsonl").string(), "--levels", "1", "--frames", "4000"},
                      dir);
}

// The contact events of a run as "kind detail", in trace order, from the start of play.
std::vector<std::string> Contacts(const RunResult& run) {
    std::vector<std::string> out;
    for (const nlohmann::json& e : run.trace) {
        const std::string ev = e.value("ev", "");
        if (ev == "sound" && e.value("channel", "") == "SFX" && e.value("id", "") != "SFX_WATER_LOOP")
            out.push_back("sound " + e["id"].get<std::string>());
        else if (ev == "haptic")
            out.push_back("haptic " + e["type"].get<std::string>());
        else if (ev == "pickup" || ev == "obstacle" || ev == "target_done" || ev == "multiple")
            out.push_back(ev + " " + e["object"].get<std::string>());
        else if (ev == "level_result")
            out.push_back(ev);
    }
    return out;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The position of the first entry starting with `prefix` at or after `from`; -1 when none.
int Next(const std::vector<std::string>& events, const std::string& prefix, int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(events.size()); ++i)
        if (StartsWith(events[static_cast<size_t>(i)], prefix)) return i;
    return -1;
}

TEST(RunnerEndingsScenarioTest, EachEndingIsWonWithTheLevelsMoney) {
    struct Case {
        const char* level;
        const char* ending;  // the event that ends the run
        int money;
    };
    // Sprout_3: the water wheel pays 30 and a full tank's flight lands on x6 (30); Sprout_4: the oil
    // blob pays 20 and the flower climbs to x10 (5 x (2 + ... + 10) = 270); Sprout_5: the wheel pays
    // 30 and the x3 bonus pad 15 before its glide reaches the finish line.
    for (const Case& c : {Case{"Sprout_2", "level_result", 0}, Case{"Sprout_3", "multiple X6", 60},
                          Case{"Sprout_4", "level_result", 290}, Case{"Sprout_5", "level_result", 45}}) {
        RunResult run = PlayLevel(c.level, START_TOUCH, std::string("ending-") + c.level);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const nlohmann::json* result = run.First("level_result");
        ASSERT_NE(result, nullptr) << c.level << " never ended";
        EXPECT_EQ((*result)["win"], true) << c.level;
        EXPECT_EQ((*result)["money"], c.money) << c.level;
        EXPECT_GE(Next(Contacts(run), c.ending), 0) << c.level;
    }
}

TEST(RunnerEndingsScenarioTest, ThePourOnTheFlowerClimbsItsSignsBeforeTheWin) {
    RunResult run = PlayLevel("Sprout_4", START_TOUCH, "flower-signs");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<int> signs;
    for (const nlohmann::json& e : run.Events("end_multiple")) signs.push_back(e["mul"].get<int>());
    EXPECT_EQ(signs, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}))
        << "a full tank less the first drain step";
    EXPECT_LT(run.IndexOf("end_multiple"), run.IndexOf("level_result"));
}

TEST(RunnerEndingsScenarioTest, TheFullerTheTankTheFartherTheBonusFlightLands) {
    // The bot reaches the ramp with these tanks: 10 in Sprout_3, about 6 in Sprout_9, 4 in Maple_4.
    auto dir = FreshDir("flights");
    WriteFile(dir / "config.json",
              "{\"cfgId\": \"scenario\", \"levelsData\": [\"Sprout_3\", \"Sprout_9\", \"Maple_4\"]}");
    RunResult run = RunDrizzle({"--headless", "--autoplay", "--config", (dir / "config.json").string(),
                                "--levels", "3", "--frames", "12000"},
                               dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    struct Flight {
        double tank = -1;  // the last report before the flight lands, within 0.1
        int firstMul = 0;
        bool won = false;
    };
    std::vector<Flight> flights;
    double tank = 0;
    for (const nlohmann::json& e : run.trace) {
        const std::string ev = e.value("ev", "");
        if (ev == "level_begin") flights.emplace_back();
        if (flights.empty()) continue;
        if (ev == "water") tank = e["amount"].get<double>();
        if (ev == "multiple" && flights.back().firstMul == 0) {
            flights.back().tank = tank;
            flights.back().firstMul = e["mul"].get<int>();
        }
        if (ev == "level_result") flights.back().won = e["win"].get<bool>();
    }
    ASSERT_EQ(flights.size(), 3u);
    for (const Flight& f : flights) EXPECT_TRUE(f.won) << "tank " << f.tank;
    EXPECT_EQ(flights[0].firstMul, 6) << "a full tank flies over x2 to x5 onto the last platform";
    for (size_t i = 1; i < flights.size(); ++i) {
        EXPECT_LT(flights[i].tank, flights[i - 1].tank);
        EXPECT_LT(flights[i].firstMul, flights[i - 1].firstMul) << "tank " << flights[i].tank;
        EXPECT_GE(flights[i].firstMul, 3) << "a flight clears x2 unless the tank is nearly empty";
    }
}

TEST(RunnerEndingsScenarioTest, OnlyTheEmptiedTankOnTheFlowerThrowsConfettiBeforeTheWin) {
    struct Case {
        const char* level;
        bool confetti;
    };
    for (const Case& c : {Case{"Sprout_2", false}, Case{"Sprout_3", false}, Case{"Sprout_4", true}}) {
        RunResult run = PlayLevel(c.level, START_TOUCH, std::string("confetti-") + c.level);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        ASSERT_EQ(run.Events("confetti").size(), c.confetti ? 1u : 0u) << c.level;
        if (!c.confetti) continue;
        EXPECT_EQ((*run.First("confetti"))["object"], "ConfettiCamera/Confetti");
        const std::vector<nlohmann::json> signs = run.Events("end_multiple");
        ASSERT_FALSE(signs.empty());
        EXPECT_GE(run.First("confetti")->value("f", 0), signs.back().value("f", 0))
            << "the tank is empty first";
        EXPECT_LT(run.IndexOf("confetti"), run.IndexOf("level_result"));
    }
}

TEST(RunnerEndingsScenarioTest, ALanceVanishesAsTheRunnersHeadPassesUnderIt) {
    RunResult run = PlayLevel("Sprout_4", START_TOUCH, "lance");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::vector<nlohmann::json> hidden = run.Events("lance_hidden");
    ASSERT_EQ(hidden.size(), 1u) << "Sprout_4 has one lance";
    EXPECT_EQ(hidden[0]["object"], "Track/Sections/S2_Oil/Lance/Pole/Shaft");
    EXPECT_LT(run.IndexOf("lance_hidden"), run.IndexOf("level_result"));
}

TEST(RunnerEndingsScenarioTest, EachContactShowsItsEffectsInOrder) {
    RunResult run = PlayLevel("Sprout_4", START_TOUCH, "contacts");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::vector<std::string> events = Contacts(run);
    // A pickup: its sound, then its haptic.
    int pickup = Next(events, "pickup Water1");
    ASSERT_GE(pickup, 0);
    EXPECT_TRUE(StartsWith(events[static_cast<size_t>(pickup) + 1], "sound SFX_PICKUP_"));
    EXPECT_EQ(events[static_cast<size_t>(pickup) + 2], "haptic Selection");
    // The oil blob pays: the success haptic, then a cash sound, as it finishes.
    int oil = Next(events, "haptic Success", pickup);
    ASSERT_GE(oil, 0);
    EXPECT_TRUE(StartsWith(events[static_cast<size_t>(oil) + 1], "sound SFX_COLLECT_"));
    EXPECT_EQ(events[static_cast<size_t>(oil) + 2], "target_done Moving");
    // The rotating log costs its water once.
    ASSERT_EQ(run.Events("obstacle").size(), 1u);
    EXPECT_EQ(run.Events("obstacle")[0]["text"], "-5");
    EXPECT_GT(Next(events, "obstacle Log"), oil);
    EXPECT_GT(Next(events, "target_done Wall"), Next(events, "obstacle Log"));
    EXPECT_GT(Next(events, "level_result"), Next(events, "target_done Plant"));
    // Water in the trace follows each pickup and each obstacle at the same frame.
    for (const std::string ev : {"pickup", "obstacle"}) {
        for (const nlohmann::json& e : run.Events(ev)) {
            bool followed = false;
            for (const nlohmann::json& w : run.Events("water")) followed |= w["f"] == e["f"];
            EXPECT_TRUE(followed) << e.dump();
        }
    }
}

TEST(RunnerEndingsScenarioTest, SteeringIntoTheThornsLosesTheLevel) {
    const std::string steerRight = std::string(START_TOUCH) +
                                   "{\"f\":1780,\"type\":\"down\",\"x\":540,\"y\":1400}\n"
                                   "{\"f\":1790,\"type\":\"move\",\"x\":640,\"y\":1400}\n"
                                   "{\"f\":1800,\"type\":\"move\",\"x\":760,\"y\":1400}\n"
                                   "{\"f\":1810,\"type\":\"up\",\"x\":760,\"y\":1400}\n";
    RunResult run = PlayLevel("Sprout_2", steerRight, "thorns");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const nlohmann::json* result = run.First("level_result");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ((*result)["win"], false);
    const std::vector<std::string> events = Contacts(run);
    int death = Next(events, "haptic ImpactHeavy");
    ASSERT_GE(death, 0);
    EXPECT_TRUE(StartsWith(events[static_cast<size_t>(death) + 1], "sound SFX_HIT_"));
    EXPECT_EQ(Next(events, "sound LOSE", death), Next(events, "sound LOSE"));
}

}  // namespace
}  // namespace scenario
