// An engine operation that finishes over frames (scene load or unload, asset release).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    bool IsDone() const { return done; }
    float Progress() const { return done ? 1.0f : progress; }
    // Called once when the operation finishes (at once when it already has).
    void OnCompleted(std::function<void()> callback);

    // Done, but without the result (a scene that failed to load); the message says why.
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }

    void SetProgress(float value) { progress = value; }
    void Finish();
    void Fail(std::string message);

private:
    bool done = false;
    float progress = 0;
    std::string error;
    std::vector<std::function<void()>> callbacks;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
