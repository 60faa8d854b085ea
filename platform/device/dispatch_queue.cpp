/*
 * Passes calls from any thread to the engine's input step. Post appends under the mutex, Drain
 * takes the whole queue in one swap and runs it unlocked, and MainThreadDispatch runs its barriers
 * before draining.
 */
#include "platform/device/dispatch_queue.h"

#include <iterator>
#include <utility>

namespace ko {

void DispatchQueue::Post(std::function<void()> call) {
    if (!call) return;
    std::lock_guard<std::mutex> hold(mutex_);
    calls_.push_back(std::move(call));
}

size_t DispatchQueue::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // Taking the batch out lets the calls run without the mutex, so a call may itself Post
        // without deadlock.
        batch.swap(calls_);
    }
    size_t ran = 0;
    while (!batch.empty()) {
        std::function<void()> call = std::move(batch.front());
        batch.pop_front();
        ++ran;
        try {
            if (Engine::Exists()) {
                Engine::Current().Guard("main-thread call", nullptr, call);
            } else {
                call();
            }
        } catch (...) {
            // A call that throws through (tests rethrow) leaves the later ones queued, in order.
            std::lock_guard<std::mutex> hold(mutex_);
            // The call that threw is already popped and does not run again. If B of A, B, C throws
            // after D was posted, the queue becomes C, D.
            calls_.insert(calls_.begin(), std::make_move_iterator(batch.begin()),
                          std::make_move_iterator(batch.end()));
            throw;
        }
    }
    return ran;
}

size_t DispatchQueue::pending() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return calls_.size();
}

std::shared_ptr<DispatchQueue> MainThreadDispatch::Queue() {
    return Engine::Current().GetSystem<MainThreadDispatch>().queue();
}

MainThreadDispatch::MainThreadDispatch() : queue_(std::make_shared<DispatchQueue>()) {}

void MainThreadDispatch::SetBarrier(const std::string& key, std::function<void()> wait) {
    for (auto& [k, w] : barriers_) {
        if (k == key) {
            // Replacing in place keeps the key's position in the order the barriers run.
            w = std::move(wait);
            return;
        }
    }
    barriers_.emplace_back(key, std::move(wait));
}

void MainThreadDispatch::OnInput() {
    for (const auto& [key, wait] : barriers_)
        if (wait) wait();
    queue_->Drain();
}

}  // namespace ko
