/*
 * Runs coroutines by hand: a co_await records in the promise what the routine waits for, and Step
 * later reads that record to decide whether to resume it. Routines that await each other form a
 * chain through `child`, and the wait that gets tested is the innermost one's. An exception is
 * stored in the promise and rethrown by the code that resumed the coroutine.
 */
#include "platform/engine/routine.h"

#include "platform/engine/engine.h"

namespace ko {

namespace {
constexpr double kTimeSlack = 1e-6;  // sums of 1/60 land a hair under round numbers
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    const auto& t = Engine::Current().time;
    kind = WaitKind::Seconds;
    // Begun at time 10 with 0.5 s, the wait ends in the first later frame whose time reaches 10.5.
    // Zero seconds still wait for the next frame, because of waitFrame.
    resumeAt = t.time + w.seconds;
    waitFrame = t.frameCount;
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    const auto& t = Engine::Current().time;
    kind = WaitKind::Realtime;
    resumeAt = t.unscaledTime + w.seconds;
    waitFrame = t.frameCount;
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    kind = WaitKind::Frame;
    waitFrame = Engine::Current().time.frameCount;
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    kind = WaitKind::Until;
    until = std::move(w.condition);
    waitFrame = Engine::Current().time.frameCount;
    return {false};
}

// Runs the child inside the parent's co_await. If it ends without waiting, or is empty, the parent
// carries on without suspending; an exception thrown this early surfaces in the parent's body,
// which can catch it.
bool Routine::promise_type::ChildAwaiter::await_ready() {
    if (!routine.valid()) return true;
    Handle h = routine.handle();
    h.resume();  // a started routine runs up to its first wait
    if (h.promise().error) std::rethrow_exception(h.promise().error);
    return h.done();
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) {
    parent.promise().kind = WaitKind::Child;
    // A plain handle without ownership: the awaiter, kept in the parent's frame, holds the child
    // alive while the parent is suspended.
    parent.promise().child = routine.handle();
    return true;
}

void Routine::promise_type::ChildAwaiter::await_resume() {}

namespace routine_detail {

bool WaitOver(const Routine::promise_type& p) {
    const auto& t = Engine::Current().time;
    if (t.frameCount <= p.waitFrame) return false;  // never in the frame the wait began
    switch (p.kind) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame:
            return true;
        case Routine::WaitKind::Seconds:
            return t.time + kTimeSlack >= p.resumeAt;
        case Routine::WaitKind::Realtime:
            return t.unscaledTime + kTimeSlack >= p.resumeAt;
        case Routine::WaitKind::Until:
            // An empty condition counts as met. The frame test above comes first, so the condition
            // is not called in the frame the wait began.
            return !p.until || p.until();
        case Routine::WaitKind::Child:
            return false;
    }
    return true;
}

bool Step(Routine::Handle root, bool first) {
    if (first) {
        // A new routine is suspended at its start with no wait recorded, so there is nothing to
        // test yet.
        root.resume();
        if (root.promise().error) std::rethrow_exception(root.promise().error);
        return root.done();
    }
    // Find the innermost routine: the one actually waiting.
    std::vector<Routine::Handle> chain{root};
    // If root awaits A and A awaits B, the chain is root, A, B, and B's wait alone is tested.
    while (chain.back().promise().kind == Routine::WaitKind::Child && chain.back().promise().child)
        chain.push_back(chain.back().promise().child);
    Routine::Handle leaf = chain.back();
    if (!WaitOver(leaf.promise())) return false;
    // Cleared before the resume, since the routine may record its next wait while it runs.
    leaf.promise().kind = Routine::WaitKind::None;
    leaf.resume();
    if (leaf.promise().error) std::rethrow_exception(leaf.promise().error);
    // A finished child hands control back to its parent at once.
    for (size_t i = chain.size() - 1; i > 0 && chain[i].done(); --i) {
        Routine::Handle parent = chain[i - 1];
        // Also cleared first, as the parent may await another child when resumed. It is then not
        // done and the loop stops; if it does finish, its own parent resumes in the same call.
        parent.promise().child = {};
        parent.promise().kind = Routine::WaitKind::None;
        parent.resume();  // destroys the finished child with the awaiter
        if (parent.promise().error) std::rethrow_exception(parent.promise().error);
    }
    return root.done();
}

}  // namespace routine_detail
}  // namespace ko
