// Steps the running routines once per frame and at the end of the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine until its first wait; returns 0 when it already ended.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    // Resumes every routine whose wait holds (NextFrame, timed, condition, operation).
    void Step();
    // Resumes the routines that wait for the end of the frame.
    void StepEndOfFrame();
    void Clear();

private:
    struct Entry {
        RoutineId id;
        const Component* owner;
        Ref<Component> ownerRef;
        Routine::Handle root;
        bool running = false;        // inside resume(): destroying the frame now would be fatal
        bool stopRequested = false;  // stop at its next wait
    };

    bool Advance(Entry& entry, bool endOfFrame);  // false when the routine has ended
    void Finish(Entry& entry);
    void Compact();

    std::vector<Entry> entries;
    RoutineId nextId = 1;
    int stepping = 0;
};

}  // namespace engine
