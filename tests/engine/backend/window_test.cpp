// The window build under Xvfb: the fixed scene's pixels, real mouse input through xdotool, and a
// replay that gives the same trace in a window as headless.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/render/png_codec.h"
#include "engine/render/texture.h"
#include "window_run.h"

namespace {

namespace fs = std::filesystem;
using scenario::RunResult;
using window_test::RunInWindow;

const fs::path SAMPLE = fs::path(DRIZZLE_ASSETS_DIR) / "samples/frontend";
const fs::path DATA = DRIZZLE_TEST_DATA_DIR;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing = window_test::MissingTools();
        if (!missing.empty()) GTEST_SKIP() << "no virtual display: missing " << missing;
    }
};

struct Rgb {
    int r, g, b;
};

// Pixels of a screenshot addressed from the top-left, as one looks at it.
class Shot {
public:
    explicit Shot(const fs::path& file) : image(engine::PngCodec::Load(file)) {}
    int Width() const { return image->Width(); }
    int Height() const { return image->Height(); }
    Rgb At(int x, int y) const {
        engine::Color c = image->GetPixel(x, image->Height() - 1 - y);
        return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                static_cast<int>(std::lround(c.b * 255))};
    }
    // Pixels in [x0, x1) x [y0, y1) for which `test` holds.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
        return n;
    }

private:
    std::shared_ptr<engine::Texture> image;
};

bool Near(Rgb p, Rgb q, int tolerance) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
}

// The fixed scene at frame 30 in a 540 x 960 window; positions below are window pixels.
void CheckFixedScene(const Shot& shot) {
    ASSERT_EQ(shot.Width(), 540);
    ASSERT_EQ(shot.Height(), 960);
    // Sky between the title and the horizon.
    Rgb sky = shot.At(150, 200);
    EXPECT_GT(sky.b, 200);
    EXPECT_GT(sky.b, sky.r);
    // The lit box: two faces of the same orange at different brightness.
    Rgb shaded = shot.At(90, 520);
    Rgb lit = shot.At(190, 470);
    for (Rgb face : {shaded, lit}) {
        EXPECT_GT(face.r, face.g + 40) << face.r << "," << face.g << "," << face.b;
        EXPECT_GT(face.g, face.b + 20) << face.r << "," << face.g << "," << face.b;
    }
    EXPECT_GT(lit.r, shaded.r + 20);
    // The textured quad: both checker colours, many cells of each.
    auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    auto blue = [](Rgb p) { return p.b > 150 && p.r < 90; };
    EXPECT_GT(shot.Count(400, 410, 455, 470, white), 400);
    EXPECT_GT(shot.Count(400, 410, 455, 470, blue), 400);
    // The burst of sparks: bright additive blobs above the ground between box and quad.
    auto spark = [](Rgb p) { return p.r > 235 && p.g > 235 && p.b > 200; };
    EXPECT_GT(shot.Count(220, 460, 320, 620, spark), 800);
    EXPECT_LT(shot.Count(20, 650, 120, 750, spark), 10);
    // The label: white glyphs on the title panel, and the gold money sprite on its second line.
    auto text = [](Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; };
    EXPECT_GT(shot.Count(60, 40, 480, 90, text), 600);
    auto gold = [](Rgb p) { return p.r > 200 && p.g > 140 && p.b < 110; };
    EXPECT_GT(shot.Count(215, 85, 262, 130, gold), 500);
    // In the air: the line's stroke, the sprite renderer's coin, the world-space label.
    auto pink = [](Rgb p) { return p.r > 170 && p.b > 100 && p.g < 110; };
    EXPECT_GT(shot.Count(100, 320, 200, 375, pink), 150);
    EXPECT_GT(shot.Count(240, 245, 300, 305, gold), 1000);
    auto yellow = [](Rgb p) { return p.r > 220 && p.g > 190 && p.b < 120; };
    auto white3d = [](Rgb p) { return p.r > 245 && p.g > 245 && p.b > 245; };
    EXPECT_GT(shot.Count(65, 405, 118, 440, yellow), 80);
    EXPECT_GT(shot.Count(125, 405, 210, 440, white3d), 100);
    // The bar filled half way: fill colour on the left of the middle, the bar's own on the right.
    EXPECT_TRUE(Near(shot.At(150, 840), {0x40, 0xD0, 0x60}, 12));
    EXPECT_TRUE(Near(shot.At(400, 840), {0x30, 0x30, 0x30}, 6));
    // Red at the canvas group's alpha 0.5 over the black swatch.
    EXPECT_TRUE(Near(shot.At(470, 270), {128, 0, 0}, 4));
}

TEST_F(WindowTest, FixedSceneDrawsWhatItHoldsWithEitherGlProfile) {
    for (const char* profile : {"es", "core"}) {
        fs::path dir = scenario::FreshDir(std::string("window-scene-") + profile);
        fs::path file = dir / "scene.png";
        RunResult run =
            RunInWindow({"--assets", SAMPLE.string(), "--screenshot", file.string(), "--at-frame", "30"}, dir,
                        {std::string("DRIZZLE_GL=") + profile});
        ASSERT_EQ(run.exitCode, 0) << profile << ": " << run.stderrText;
        ASSERT_TRUE(fs::exists(file)) << profile;
        SCOPED_TRACE(profile);
        CheckFixedScene(Shot(file));
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace.back().value("platform", ""), "window");
        EXPECT_EQ(run.trace.back().value("reason", ""), "screenshot");
    }
}

TEST_F(WindowTest, TypedTextReachesTheTappedInputField) {
    fs::path dir = scenario::FreshDir("window-typing");
    RunResult run = RunInWindow({"--assets", (DATA / "text_input").string(), "--frames", "1800"}, dir,
                                {"WORK_DIR=" + dir.string()}, DATA / "type_text.sh");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<nlohmann::json> submits = run.Events("ui_submit");
    ASSERT_EQ(submits.size(), 1u) << run.stderrText;
    EXPECT_EQ(submits[0]["text"], "Hi 5");
    EXPECT_EQ(submits[0]["path"], "Canvas/Field");
    EXPECT_EQ(run.trace.back().value("reason", ""), "quit") << "Escape quits once the field is closed";
}

TEST_F(WindowTest, MouseResizeFocusAndKeysOfTheWindowReachTheGame) {
    fs::path dir = scenario::FreshDir("window-mouse");
    RunResult run = RunInWindow({"--assets", SAMPLE.string(), "--frames", "1800"}, dir,
                                {"WORK_DIR=" + dir.string()}, DATA / "drive_window.sh");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<nlohmann::json> pointers = run.Events("pointer");
    ASSERT_EQ(pointers.size(), 5u) << run.stderrText;
    struct Expected {
        const char* type;
        double x, y;
    };
    // The script presses at window point (270, 480), drags to (135, 720) and lets go; then, the
    // window resized to 360 x 640, it clicks at (90, 160).
    const Expected expected[] = {
        {"down", 540, 960}, {"move", 270, 1440}, {"up", 270, 1440}, {"down", 270, 480}, {"up", 270, 480}};
    for (size_t i = 0; i < pointers.size(); ++i) {
        EXPECT_EQ(pointers[i]["type"], expected[i].type) << i;
        EXPECT_EQ(pointers[i]["id"], 0) << i;
        EXPECT_NEAR(pointers[i]["x"].get<double>(), expected[i].x, 1.0) << i;
        EXPECT_NEAR(pointers[i]["y"].get<double>(), expected[i].y, 1.0) << i;
    }
    // Focus going away pauses the game and coming back resumes it, once each.
    std::vector<nlohmann::json> pauses = run.Events("app_pause");
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0]["paused"], true);
    EXPECT_EQ(pauses[1]["paused"], false);
    // F12 saved the resized window with the F3 statistics over its top-left corner; Escape quit.
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png") shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    Shot shot(shots[0]);
    EXPECT_EQ(shot.Width(), 360);
    EXPECT_EQ(shot.Height(), 640);
    auto overlayText = [](Rgb p) { return p.r > 200 && p.g > 235 && p.b > 120 && p.b < 190; };
    EXPECT_GT(shot.Count(8, 8, 340, 100, overlayText), 60);
    EXPECT_EQ(run.trace.back().value("reason", ""), "quit");
}

TEST_F(WindowTest, AReplayTracesTheSameInAWindowAsHeadless) {
    const std::vector<std::string> args = {
        "--assets", SAMPLE.string(), "--frames", "45", "--input", (DATA / "pointer_replay.jsonl").string()};
    std::vector<std::string> headlessArgs = args;
    headlessArgs.push_back("--headless");
    RunResult headless = scenario::RunDrizzle(headlessArgs, scenario::FreshDir("window-replay-headless"));
    RunResult windowed = RunInWindow(args, scenario::FreshDir("window-replay-window"));
    ASSERT_EQ(headless.exitCode, 0) << headless.stderrText;
    ASSERT_EQ(windowed.exitCode, 0) << windowed.stderrText;
    ASSERT_FALSE(headless.trace.empty());
    ASSERT_EQ(headless.trace.back().value("ev", ""), "summary");
    ASSERT_EQ(windowed.trace.back().value("ev", ""), "summary");
    // Only the platform's name and the real frame times differ.
    EXPECT_EQ(headless.trace.back()["platform"], "headless");
    EXPECT_EQ(windowed.trace.back()["platform"], "window");
    for (const char* key : {"platform", "fps", "p50_ms", "p99_ms"}) {
        headless.trace.back().erase(key);
        windowed.trace.back().erase(key);
    }
    ASSERT_EQ(headless.trace.size(), windowed.trace.size());
    for (size_t i = 0; i < headless.trace.size(); ++i)
        EXPECT_EQ(headless.trace[i], windowed.trace[i]) << "line " << i;
    EXPECT_EQ(headless.Events("pointer").size(), 5u);
    EXPECT_EQ(headless.Events("app_pause").size(), 2u);
}

// The game's first level in a window: once boot and splash are over, a frame allocates nothing
// on the heap (the counter sees every operator new, the driver's C allocations are not ours),
// and every such frame draws the level.
TEST_F(WindowTest, ARunningLevelAllocatesNothingPerFrameInAWindow) {
    constexpr uint64_t STEADY_FROM = 240;
    auto dir = scenario::FreshDir("window-stats");
    RunResult run =
        RunInWindow({"--frames", "360", "--stats", (dir / "stats.csv").string()}, dir, {"LP_NUM_THREADS=2"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_NE(run.First("level_begin"), nullptr) << "the first level should be running";
    auto rows = scenario::ReadFrameStats(dir / "stats.csv");
    ASSERT_EQ(rows.size(), 359u);
    for (const scenario::FrameStatsRow& r : rows) {
        EXPECT_GT(r.intervalMs, 0.0) << "frame " << r.frame;
        if (r.frame >= STEADY_FROM) {
            EXPECT_GT(r.drawCalls, 0u) << "frame " << r.frame;
        }
    }
    EXPECT_EQ(scenario::AllocatingFrames(rows, STEADY_FROM, 360), "");
    EXPECT_GT(run.trace.back().value("fps", 0.0), 0.0);
    EXPECT_GE(run.trace.back().value("p99_ms", 0.0), run.trace.back().value("p50_ms", 0.0));
}

// Sprout_1 played to its win in a window with the input the headless allocation test plays: the
// tap, drags, sprays and bullets, pickups, finished targets and the money counter counting up, the
// finish line. After the first touch nothing of ours allocates until the frame that reports the
// result. The GL driver's own
// allocations (llvmpipe compiles a shader variant with LLVM in the first draw that needs it) are
// counted apart; so is no trace written, whose lines are built as JSON.
TEST_F(WindowTest, APlayedRunnerLevelAllocatesNothingPerFrameInAWindow) {
    constexpr uint64_t WARM_FROM = 307;
    auto dir = scenario::FreshDir("window-runner-stats");
    scenario::WriteFile(dir / "run.jsonl", scenario::SproutRunInput());
    RunResult run = RunInWindow({"--input", (dir / "run.jsonl").string(), "--levels", "1", "--frames", "2400",
                                 "--stats", (dir / "stats.csv").string()},
                                dir, {"LP_NUM_THREADS=2"}, {}, false);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("Completed Level: Sprout_1"), std::string::npos) << "the level was won";
    auto rows = scenario::ReadFrameStats(dir / "stats.csv");
    ASSERT_FALSE(rows.empty());
    ASSERT_LT(rows.back().frame, 2399u) << "the level's result ends the run";
    uint64_t drawn = 0;
    for (const scenario::FrameStatsRow& r : rows) drawn += r.frame >= WARM_FROM && r.drawCalls > 0 ? 1 : 0;
    EXPECT_EQ(drawn, rows.back().frame - WARM_FROM + 1) << "every played frame draws the level";
    EXPECT_EQ(scenario::AllocatingFrames(rows, WARM_FROM, rows.back().frame), "");
}

}  // namespace
