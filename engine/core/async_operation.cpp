/*
 * Queues completion callbacks and runs them once, on success or failure.
 */
#include "engine/core/async_operation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (done) {
        callback();
        return;
    }
    callbacks.push_back(std::move(callback));
}

void AsyncOperation::Finish() {
    if (done) return;
    // Set before the callbacks run, so one added meanwhile is called at once, not lost.
    done = true;
    progress = 1.0f;
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (auto& callback : pending) callback();
}

void AsyncOperation::Fail(std::string message) {
    // Failed() tests for a non-empty text.
    error = message.empty() ? std::string("failed") : std::move(message);
    Finish();
}

}  // namespace engine
