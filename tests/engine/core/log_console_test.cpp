/*
 * Checks a bounded log buffer that keeps the latest lines and tells its listeners about changes in
 * batches. Add and Clear only mark the console as changed; listeners are called from
 * NotifyChanged, so the tests pair the two. The last test goes through the engine instead, where
 * Log calls fill the console and a frame does the notifying.
 */
#include "engine/core/log_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/allocation_counter.h"
#include "log_capture.h"
#include "test_components.h"

namespace engine::test {
namespace {

// Index 0 is the oldest line still held.
std::vector<std::string> Messages(const LogConsole& console) {
    std::vector<std::string> out;
    for (size_t i = 0; i < console.Count(); ++i) out.push_back(console.At(i).message);
    return out;
}

TEST(LogConsoleTest, KeepsTheLatestLinesOldestFirstWithinItsCapacity) {
    struct Case {
        size_t capacity;
        int lines;
        std::vector<std::string> kept;
    };
    // Seven lines into three slots leave 4, 5 and 6. A capacity of 0 still holds one line, so two
    // lines leave "1".
    for (const Case& c : {Case{3, 0, {}}, Case{3, 2, {"0", "1"}}, Case{3, 3, {"0", "1", "2"}},
                          Case{3, 7, {"4", "5", "6"}}, Case{1, 4, {"3"}}, Case{0, 2, {"1"}}}) {
        LogConsole console(c.capacity);
        for (int i = 0; i < c.lines; ++i) console.Add(LogLevel::Info, "", std::to_string(i));
        EXPECT_EQ(Messages(console), c.kept) << "capacity " << c.capacity << ", " << c.lines << " lines";
    }
}

TEST(LogConsoleTest, AnEntryCarriesItsLevelAndTheTagBeforeTheMessage) {
    LogConsole console;
    console.Add(LogLevel::Error, "[Quillo]", "Don't have GameSystem on Scene");
    console.Add(LogLevel::Warning, "", "plain");
    // An empty tag adds no leading space.
    EXPECT_EQ(Messages(console),
              (std::vector<std::string>{"[Quillo] Don't have GameSystem on Scene", "plain"}));
    EXPECT_EQ(console.At(0).level, LogLevel::Error);
    EXPECT_EQ(console.At(1).level, LogLevel::Warning);
    EXPECT_THROW(console.At(2), std::out_of_range);
}

TEST(LogConsoleTest, AFullConsoleTakesAShorterLineWithoutAllocating) {
    LogConsole console(2);
    const std::string longLine(64, 'x');
    console.Add(LogLevel::Info, "", longLine);
    console.Add(LogLevel::Info, "", longLine);
    const uint64_t before = AllocationCounter::Count();
    // The new line replaces the oldest one. "[T] short line" is 14 characters and the slot already
    // has room for 64, so its buffer can be reused.
    console.Add(LogLevel::Info, "[T]", "short line");
    console.NotifyChanged();
    EXPECT_EQ(AllocationCounter::Count(), before);
    EXPECT_EQ(console.At(1).message, "[T] short line");
}

TEST(LogConsoleTest, ListenersHearOnceForEveryBatchOfChanges) {
    LogConsole console;
    int heard = 0;
    const int id = console.Subscribe([&heard] { ++heard; });
    console.NotifyChanged();
    EXPECT_EQ(heard, 0) << "nothing changed";
    console.Add(LogLevel::Info, "", "a");
    console.Add(LogLevel::Info, "", "b");
    console.NotifyChanged();
    console.NotifyChanged();
    EXPECT_EQ(heard, 1);
    console.Clear();
    console.NotifyChanged();
    EXPECT_EQ(heard, 2) << "a clear is a change";
    EXPECT_EQ(console.Count(), 0u);
    console.Unsubscribe(id);
    console.Add(LogLevel::Info, "", "c");
    console.NotifyChanged();
    EXPECT_EQ(heard, 2);
}

TEST(LogConsoleTest, AListenerMayUnsubscribeItselfOrSubscribeAnotherWhileBeingTold) {
    LogConsole console;
    std::vector<std::string> heard;
    int self = 0;
    // The callback reads the id by reference, since Subscribe returns it only after the lambda is
    // built. It goes on using its captures after unsubscribing, so the console must keep it alive
    // until the call ends.
    self = console.Subscribe([&] {
        heard.push_back("first");
        console.Unsubscribe(self);
        console.Subscribe([&heard] { heard.push_back("joined"); });
    });
    console.Subscribe([&heard] { heard.push_back("second"); });
    console.Add(LogLevel::Info, "", "a");
    console.NotifyChanged();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}))
        << "a new listener waits for the next change";
    console.Add(LogLevel::Info, "", "b");
    console.NotifyChanged();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second", "joined"}));
}

class EngineConsoleTest : public EngineTest {};

TEST_F(EngineConsoleTest, TheEngineTakesTheLogAndTellsItsListenersWithinTheFrame) {
    LogCapture quiet;
    LogConsole& console = engine.Console();
    // A clear counts as a change too, yet it joins the two log lines below in a single call that
    // sees a count of 2.
    console.Clear();
    std::vector<size_t> counts;
    console.Subscribe([&] { counts.push_back(console.Count()); });
    Log::Warning("first", "[Test]");
    Log::Error("second");
    EXPECT_TRUE(counts.empty()) << "not from inside the log call";
    Frames(1);
    EXPECT_EQ(counts, (std::vector<size_t>{2}));
    EXPECT_EQ(Messages(console), (std::vector<std::string>{"[Test] first", "second"}));
    Frames(3);
    EXPECT_EQ(counts.size(), 1u) << "frames without a line tell nothing";
}

}  // namespace
}  // namespace engine::test
