/*
 * Checks the two text inputs of a run. Command-line arguments go through ParseRunOptions, which
 * reports a fault as text beside the options instead of throwing. Replay text with one JSON event
 * per line goes through InputReplay, which throws std::runtime_error on bad input. Its events are
 * then taken out by frame number, and asking for a frame uses them up.
 */
#include <gtest/gtest.h>

#include "engine/app/input_replay.h"
#include "engine/app/run_options.h"

namespace engine {
namespace {

TEST(RunOptionsTest, ParsesEveryOption) {
    auto r =
        ParseRunOptions({"--headless", "--frames", "120",     "--seed", "7",          "--data-dir", "/tmp/d",
                         "--input",    "in.jsonl", "--trace", "-",      "--autoplay", "--levels",   "3",
                         "--config",   "c.json",   "--stats", "s.csv",  "--msaa",     "2"});
    // An assertion, because the optionals below are dereferenced and need a successful parse.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(*r.options.frames, 120u);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.inputFile, "in.jsonl");
    EXPECT_EQ(r.options.traceFile, "-");
    EXPECT_EQ(*r.options.levels, 3);
    EXPECT_EQ(r.options.configFile, "c.json");
    EXPECT_EQ(r.options.statsFile, "s.csv");
    EXPECT_EQ(r.options.msaa, 2);
    // The value -1 keeps auto apart from 0 and from the sample counts.
    EXPECT_EQ(ParseRunOptions({"--msaa", "auto"}).options.msaa, -1);
}

TEST(RunOptionsTest, ScreenshotStopsAfterItsFrame) {
    auto r = ParseRunOptions({"--screenshot", "a.png", "--at-frame", "30"});
    ASSERT_EQ(r.error, "");
    // Frames are counted from 0, so reaching frame 30 takes 31 of them.
    EXPECT_EQ(*r.options.frames, 31u);
}

TEST(RunOptionsTest, AHeadlessRunWithoutAStopHasAFrameBudget) {
    EXPECT_EQ(*ParseRunOptions({"--headless"}).options.frames, DEFAULT_HEADLESS_FRAMES);
    EXPECT_EQ(*ParseRunOptions({"--headless", "--frames", "5"}).options.frames, 5u);
    // A level count is a stop of its own, so no frame budget is added.
    EXPECT_FALSE(ParseRunOptions({"--headless", "--levels", "2"}).options.frames);
    EXPECT_FALSE(ParseRunOptions({}).options.frames) << "a window runs until it is closed";
    // The help text has to show the current budget, so the constant and the help must change
    // together.
    EXPECT_NE(std::string(RunOptionsHelp()).find(std::to_string(DEFAULT_HEADLESS_FRAMES)), std::string::npos);
}

TEST(RunOptionsTest, RefusesBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    // A value has to be valid as a whole: "12x" is refused rather than read as 12, and an empty
    // value is refused like a missing one.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "--frames needs a whole number"},
        {{"--levels", "0"}, "--levels needs a count from 1"},
        {{"--seed", "abc"}, "--seed needs a whole number"},
        {{"--headless", "--data-dir", ""}, "--data-dir needs a value, got ''"},
        {{"--headless", "--trace", ""}, "--trace needs a value, got ''"},
        {{"--headless", "--at-frame", "30"}, "--at-frame needs --screenshot FILE"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"},
        {{"--msaa", "3"}, "--msaa needs auto, 0, 2, 4 or 8"},
        {{"--msaa", "16"}, "--msaa needs auto, 0, 2, 4 or 8"},
    };
    for (const auto& c : cases) {
        auto r = ParseRunOptions(c.args);
        // A command line accepted by mistake leaves error empty, and then this search fails as
        // well.
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

TEST(InputReplayTest, EventsComeOutByFrameInFileOrder) {
    // The lines are out of frame order, with a blank line and a CRLF ending among them. None of
    // this is an error, and four events remain.
    auto replay = InputReplay::Parse(
        "{\"f\":5,\"type\":\"down\",\"x\":540,\"y\":1400}\n"
        "\n"
        "{\"f\":3,\"type\":\"click\",\"target\":\"Canvas/Play\"}\r\n"
        "{\"f\":5,\"type\":\"move\",\"x\":600,\"y\":1400,\"id\":1}\n"
        "{\"f\":9,\"type\":\"pause\"}\n",
        "r.jsonl");
    EXPECT_EQ(replay.Size(), 4u);
    EXPECT_TRUE(replay.EventsAt(2).empty());
    auto at3 = replay.EventsAt(3);
    ASSERT_EQ(at3.size(), 1u);
    EXPECT_EQ(at3[0].target, "Canvas/Play");
    auto at5 = replay.EventsAt(5);
    ASSERT_EQ(at5.size(), 2u);
    EXPECT_EQ(at5[0].type, ReplayEvent::Type::Down);
    EXPECT_EQ(at5[1].pointerId, 1);
    EXPECT_EQ(at5[1].position, (Vec2{600, 1400}));
    // Asks far past the last event: the one left over from frame 9 is still handed out, while
    // those of frames 3 and 5 are not repeated.
    EXPECT_EQ(replay.EventsAt(100).size(), 1u);
    EXPECT_TRUE(replay.Finished());
}

TEST(InputReplayTest, ANulByteOrAFolderIsRefusedNotCutShort) {
    std::string line = "{\"f\":1,\"type\":\"pause\"}";
    // Appended as a char, since appending a string literal would stop at the NUL and not bring it
    // into the text.
    line += '\0';
    line += "{\"f\":2,\"type\":\"resume\"}\n";
    // Stopping at the NUL would leave a valid first event and drop the second without a word.
    EXPECT_THROW(InputReplay::Parse(line, "r.jsonl"), std::runtime_error);
    try {
        InputReplay::Load(testing::TempDir());
        ADD_FAILURE() << "a folder was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("is a folder"), std::string::npos) << e.what();
    }
}

TEST(InputReplayTest, MalformedLinesNameFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{\"f\":1,\"type\":\"down\",\"x\":1}", "r.jsonl:1: \"y\" must be a number"},
        {"\n{\"f\":1,\"type\":\"tap\"}", "r.jsonl:2: unknown type \"tap\""},
        {"{\"type\":\"up\",\"x\":1,\"y\":1}", "\"f\" must be a frame number"},
        {"{\"f\":-1,\"type\":\"up\",\"x\":1,\"y\":1}", "\"f\" must be a frame number"},
        {"{\"f\":1,\"type\":\"down\",\"x\":2000,\"y\":1}", "\"x\" is outside the canvas"},
        {"{\"f\":1,\"type\":\"click\"}", "a click needs \"target\""},
        {"{\"f\":1,\"type\":\"pause\",\"x\":3}", "unexpected field \"x\""},
        {"not json", "r.jsonl:1: not valid JSON"},
        {"{\"f\":1,\"type\":\"down\",\"x\":1,\"y\":1,\"id\":60000}", "\"id\" must be a whole number from 0"},
    };
    for (const auto& c : cases) {
        try {
            InputReplay::Parse(c.text, "r.jsonl");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
