/*
 * Keeps a list of coroutines tied to components and resumes each one when its wait is over. Start
 * runs a routine at once and keeps it only if it is still waiting; Step and StepEndOfFrame then
 * pass over the list each frame, and both go through Advance, which checks the wait and resumes,
 * and Finish, which frees a routine that has ended. Resumed code can call back into the scheduler,
 * so entries are found by index or id, and emptied entries stay in place until no pass is under
 * way.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Slightly early so that sixty frames of 1/60 s reach a one-second wait despite rounding.
constexpr double CLOCK_EPSILON = 1e-5;

// Follows the child links down to the routine that is actually suspended on a wait. Advance
// resumes that one, while the entry keeps the outermost handle.
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

// Splits the waits between the two passes: an EndOfFrame wait holds only when endOfFrame is true,
// and every other kind only when it is false. A routine therefore can't be resumed by the wrong
// pass.
bool WaitHolds(const RoutineWait& wait, const TimeState& clocks, bool endOfFrame) {
    using Kind = RoutineWait::Kind;
    if (wait.kind == Kind::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    switch (wait.kind) {
        case Kind::None:
            return true;
        case Kind::NextFrame:
            return clocks.frameCount > wait.frame;
        case Kind::ScaledUntil:
            // With until at 1.0, a clock that rounding left at 0.999995 passes, since adding the
            // epsilon gives 1.000005.
            return clocks.time + CLOCK_EPSILON >= wait.until;
        case Kind::RealUntil:
            return clocks.unscaledTime + CLOCK_EPSILON >= wait.until;
        case Kind::Condition:
            return wait.condition();
        case Kind::Child:
            return false;
        case Kind::EndOfFrame:
            return false;
    }
    return false;
}

// Rethrows the stored exception only to reach its message; nothing leaves this function, so one
// failing routine does not end the pass over the others.
void ReportError(Routine::Handle root, const Component* owner) {
    std::exception_ptr error = root.promise().error;
    if (!error) return;
    std::string where = owner ? owner->GetSceneObject().Path() : std::string("?");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error("Routine on " + where + " failed: " + e.what());
    } catch (...) {
        Log::Error("Routine on " + where + " failed");
    }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return 0;
    RoutineId id = nextId++;
    entries.push_back({id, &owner, Ref<Component>(&owner), routine.Release()});
    size_t index = entries.size() - 1;
    // The entry is looked up by index again after Advance, because the routine's first stretch may
    // start others and make the vector reallocate.
    if (!Advance(entries[index], false)) {
        Finish(entries[index]);
        return 0;
    }
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& e : entries) {
        if (e.id != id || !e.root) continue;
        // A routine that stops itself, directly or through code it calls, can't have its frame
        // destroyed while it executes. The flag makes Advance return false once resume() comes
        // back, and the caller then calls Finish.
        if (e.running) {
            e.stopRequested = true;
            return;
        }
        e.root.destroy();
        e.root = {};
        return;
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& e : entries) {
        if (e.owner == &owner && e.root) Stop(e.id);
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    if (id == 0) return false;
    return std::any_of(entries.begin(), entries.end(),
                       [id](const Entry& e) { return e.id == id && e.root && !e.stopRequested; });
}

size_t RoutineScheduler::Count() const {
    return std::count_if(entries.begin(), entries.end(),
                         [](const Entry& e) { return e.root && !e.stopRequested; });
}

bool RoutineScheduler::Advance(Entry& entryRef, bool endOfFrame) {
    // Copied before resuming, since entryRef may dangle once the list has grown.
    RoutineId id = entryRef.id;
    Routine::Handle root = entryRef.root;
    Routine::Handle inner = Innermost(root);
    // The first run has no wait to check, so Start always gets the routine going.
    bool firstRun = !root.promise().started;
    if (!firstRun && !WaitHolds(inner.promise().wait, Engine::Get().Clock(), endOfFrame)) return true;
    root.promise().started = true;
    entryRef.running = true;
    // Cleared before resuming, so that a wait set during the run is not wiped out afterwards.
    inner.promise().wait = {};
    inner.resume();  // may start or stop routines: entries can move
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    it->running = false;
    if (it->stopRequested) return false;
    return !root.done();
}

void RoutineScheduler::Finish(Entry& entry) {
    if (!entry.root) return;
    // Only a routine that ran to its end can have an error to report; one that was stopped is
    // destroyed silently.
    if (entry.root.done()) ReportError(entry.root, entry.ownerRef.Get());
    entry.root.destroy();
    entry.root = {};
}

void RoutineScheduler::Step() {
    ++stepping;
    size_t count = entries.size();  // routines started now wait for the next frame
    // Walks by index, as Advance may reallocate the list. Nothing is erased while stepping is
    // above zero, so the indices keep their meaning.
    for (size_t i = 0; i < count; ++i) {
        if (!entries[i].root) continue;
        // The owner is gone, so the routine is freed without being resumed again.
        if (!entries[i].ownerRef) {
            Finish(entries[i]);
            continue;
        }
        if (!Advance(entries[i], false)) Finish(entries[i]);
    }
    --stepping;
    Compact();
}

void RoutineScheduler::StepEndOfFrame() {
    ++stepping;
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        // Routines whose owner is gone are left for the next Step to free.
        if (!entries[i].root || !entries[i].ownerRef) continue;
        if (!Advance(entries[i], true)) Finish(entries[i]);
    }
    --stepping;
    Compact();
}

void RoutineScheduler::Compact() {
    // A nested call must not shift the entries under a pass that is still indexing them.
    if (stepping > 0) return;
    std::erase_if(entries, [](const Entry& e) { return !e.root && !e.running; });
}

void RoutineScheduler::Clear() {
    for (Entry& e : entries) {
        if (e.root && !e.running) e.root.destroy();
        e.root = {};
    }
    entries.clear();
}

}  // namespace engine
