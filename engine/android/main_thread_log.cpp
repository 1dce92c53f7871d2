/*
 * Collects log lines under a mutex from whichever thread posts them, and writes them out as one
 * batch when the system's input step runs.
 */
#include "engine/android/main_thread_log.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
namespace {

struct Waiting {
    std::mutex mutex;
    std::vector<LogLine> lines;
};

Waiting& Queue() {
    static Waiting waiting;
    return waiting;
}

class MainThreadLogSystem : public EngineSystem {
public:
    void OnInput() override { MainThreadLog::Deliver(); }
};

}  // namespace

void MainThreadLog::Post(LogLevel level, std::string message, std::string tag) {
    Waiting& waiting = Queue();
    std::lock_guard lock(waiting.mutex);
    waiting.lines.push_back({level, std::move(tag), std::move(message)});
}

void MainThreadLog::Deliver() {
    std::vector<LogLine> lines;
    {
        Waiting& waiting = Queue();
        std::lock_guard lock(waiting.mutex);
        // The swap empties the queue under the lock and the writing happens after it, so posting
        // threads don't wait for the sinks, and a sink that posts doesn't deadlock on this mutex.
        lines.swap(waiting.lines);
    }
    for (const LogLine& line : lines) Log::Write(line.level, line.message, line.tag);
}

void MainThreadLog::DeliverEachFrame() {
    if (Engine::Exists()) Engine::Get().GetSystem<MainThreadLogSystem>();
}

}  // namespace engine
