#pragma once
// Work handed to the main thread. Device services (the ad network, later others) report on
// threads of their own; whatever they report is posted here and run on the main thread, at
// the start of the next frame, in the order it was posted.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"

namespace ko {

// A first-in first-out queue of calls. Post is safe from any thread; Drain runs on the thread
// that owns the queue.
class DispatchQueue {
public:
    void Post(std::function<void()> call);
    // Runs every call posted before this one began, oldest first. Calls posted meanwhile (by
    // other threads or by the calls themselves) wait for the next Drain. Returns how many ran.
    size_t Drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
};

// The engine's main-thread queue, drained at the start of every frame (the input step).
class MainThreadDispatch : public EngineSystem {
public:
    // The current engine's queue. Threads keep the shared pointer, not the engine: a call
    // posted after the engine has gone is simply never run.
    static std::shared_ptr<DispatchQueue> Queue();

    MainThreadDispatch();
    const std::shared_ptr<DispatchQueue>& queue() const { return queue_; }
    // Runs `wait` before every drain: a source that must have posted everything it owes
    // by then (a headless run in lockstep) blocks here. One per key; a later one replaces it.
    void SetBarrier(const std::string& key, std::function<void()> wait);
    void OnInput() override;

private:
    std::shared_ptr<DispatchQueue> queue_;
    std::vector<std::pair<std::string, std::function<void()>>> barriers_;
};

}  // namespace ko
