#pragma once
// Timed routines as C++20 coroutines. A routine is started by Component::StartCoroutine,
// runs synchronously up to its first wait, and is resumed by the frame loop:
//
//   ko::Routine Blink() {
//       co_await ko::WaitForSeconds{0.5f};   // first frame at which 0.5 s have passed
//       co_await ko::NextFrame{};            // the next frame
//       co_await OtherRoutine();             // runs the other routine to its end
//   }
//
// A wait never resumes in the frame it began.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace ko {

struct WaitForSeconds {
    float seconds = 0;
};
// Waits in unscaled time (ignores the time scale).
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct NextFrame {};
// GCC 12 destroys the captures of a lambda written inside the co_await expression twice
// when they have destructors (a shared_ptr, a string): capture plain pointers or values
// without destructors there, or build the condition before the co_await.
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Realtime, Frame, Until, Child };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
    friend struct promise_type;
};

struct Routine::promise_type {
    WaitKind kind = WaitKind::None;
    double resumeAt = 0;      // Seconds / Realtime: the clock value to reach
    long long waitFrame = 0;  // the frame in which the wait began
    std::function<bool()> until;
    Handle child;  // Child: the routine this one waits for
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitForSecondsRealtime w);
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitUntil w);

    // Awaiting another routine starts it at once; it owns the child until it ends.
    struct ChildAwaiter {
        Routine routine;
        bool await_ready();
        bool await_suspend(Handle parent);
        void await_resume();
    };
    ChildAwaiter await_transform(Routine r) { return ChildAwaiter{std::move(r)}; }
};

// Identifies a started routine, for StopCoroutine. Zero means none.
struct RoutineId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

namespace routine_detail {
// Resumes the innermost routine of a chain if its wait is over; returns true when the whole
// chain has finished. Rethrows an exception raised inside.
bool Step(Routine::Handle root, bool first);
bool WaitOver(const Routine::promise_type& p);
}  // namespace routine_detail

}  // namespace ko
