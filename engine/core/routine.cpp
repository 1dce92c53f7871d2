/*
 * Records what a suspended routine waits for and links routines that await each other. The wait
 * types only write a RoutineWait into the promise; resuming is left to the scheduler that reads
 * it. An awaited routine instead gets control directly and hands it back through its final
 * awaiter.
 */
#include "engine/core/routine.h"

#include "engine/core/async_operation.h"
#include "engine/core/engine.h"

namespace engine {

namespace {
void SetWait(Routine::Handle h, RoutineWait wait) {
    h.promise().wait = std::move(wait);
}
TimeState& Clocks() {
    return Engine::Get().Clock();
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this == &other) return *this;
    // The frame held so far is freed before the other is taken over; the check above keeps
    // self-assignment from destroying the frame it should keep.
    if (handle) handle.destroy();
    handle = other.handle;
    other.handle = {};
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    // The parent link must be set before the child runs, since its end resumes whatever is stored
    // there.
    handle.promise().parent = awaiting;
    awaiting.promise().child = handle;
    awaiting.promise().wait = RoutineWait{RoutineWait::Kind::Child};
    return handle;
}

void Routine::await_resume() {
    // Rethrows the child's stored exception at the co_await, so it climbs from routine to routine.
    if (handle && handle.promise().error) std::rethrow_exception(handle.promise().error);
}

void WaitFrame::await_suspend(Routine::Handle h) const {
    RoutineWait wait{RoutineWait::Kind::NextFrame};
    wait.frame = Clocks().frameCount;
    SetWait(h, std::move(wait));
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait wait{RoutineWait::Kind::ScaledUntil};
    // An absolute deadline: at time 10, a wait of 1.5 seconds ends at 11.5.
    wait.until = Clocks().time + seconds;
    SetWait(h, std::move(wait));
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait wait{RoutineWait::Kind::RealUntil};
    wait.until = Clocks().unscaledTime + seconds;
    SetWait(h, std::move(wait));
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait{RoutineWait::Kind::EndOfFrame});
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineWait wait{RoutineWait::Kind::Condition};
    wait.condition = condition;
    SetWait(h, std::move(wait));
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    RoutineWait wait{RoutineWait::Kind::Condition};
    wait.condition = [c = condition] { return !c(); };
    SetWait(h, std::move(wait));
}

bool WaitOperation::await_ready() const noexcept {
    return !operation || operation->IsDone();
}

void WaitOperation::await_suspend(Routine::Handle h) const {
    RoutineWait wait{RoutineWait::Kind::Condition};
    // The copy keeps the operation alive during the wait. It is not null, as await_ready lets an
    // absent one through.
    wait.condition = [op = operation] { return op->IsDone(); };
    SetWait(h, std::move(wait));
}

}  // namespace engine
