/*
 * Checks that tracking events go to two places: a file with one JSON object per line, and the
 * engine's trace as service calls. With a writable folder both must hold the same events in the
 * order sent. With a folder that does not exist the file is given up after one warning, while the
 * trace goes on receiving events.
 */
#include "game/platform/tracking_manager.h"

#include <fstream>

#include "engine/core/scene_object.h"
#include "game_test_support.h"

namespace game_test {
namespace {

using Quillo::TrackingManager;

class TrackingManagerTest : public GameTest {
protected:
    std::vector<nlohmann::json> FileLines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(TrackingManager::FilePath());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(TrackingManagerTest, EventsAreAppendedBesideTheStoredSettingsAndTraced) {
    auto* tracking = engine::SceneObject::Create("Tracking")->AddComponent<TrackingManager>();
    // The fixture cleared the data directory override, so the path follows the folder of the open
    // store.
    EXPECT_EQ(TrackingManager::FilePath(), data.path / "store" / TrackingManager::FILE_NAME);
    tracking->SendEvent("press_rating");
    tracking->TrackLevelEnd(3, "Desert");
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "press_rating");
    // No frame has run, so the simulated clock still shows the moment set by the fixture.
    EXPECT_EQ(lines[0]["time"], "2026-06-01 10:00:00.000");
    EXPECT_EQ(lines[1]["event"], "level_end");
    EXPECT_EQ(lines[1]["level"], 3);
    EXPECT_EQ(lines[1]["name"], "Desert");

    auto calls = TakeTrace("service");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["call"], "TrackingManager.SendEvent");
    // The two outputs use different keys: the file has "event" and "name" where the trace has
    // "eventName" and "levelName".
    EXPECT_EQ(calls[0]["eventName"], "press_rating");
    EXPECT_EQ(calls[1]["call"], "TrackingManager.TrackLevelEnd");
    EXPECT_EQ(calls[1]["levelName"], "Desert");
}

TEST_F(TrackingManagerTest, UnwritableFileIsReportedOnceAndTheTraceStillGetsTheEvents) {
    // Neither folder exists, so the file cannot be opened there.
    TrackingManager::SetDataDirectory(data.path / "missing" / "folder");
    auto* tracking = engine::SceneObject::Create("Tracking")->AddComponent<TrackingManager>();
    tracking->SendEvent("press_update_game");
    tracking->SendEvent("rv_skip_level");
    int warnings = 0;
    for (const auto& line : log.lines)
        warnings += line.message.find("cannot be written") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(TakeServiceCalls().size(), 2u);
}

}  // namespace
}  // namespace game_test
