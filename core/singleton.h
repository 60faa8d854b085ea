#pragma once
// A plain, lazily created process-wide instance of T. The only piece of game code that
// locks: creation may race if the instance is first asked for from two threads.
#include <atomic>
#include <memory>
#include <mutex>

namespace Pellion::Client::Game::Common {

template <typename T>
class Singleton {
public:
    // Creates T on first use. A constructor that throws leaves no instance behind (the next
    // call tries again) and the exception reaches the caller.
    static T* Instance() {
        T* instance = _instance.load(std::memory_order_acquire);
        if (instance == nullptr) {
            std::lock_guard<std::mutex> hold(_lock);
            instance = _instance.load(std::memory_order_relaxed);
            if (instance == nullptr) {
                owner_ = std::make_unique<T>();
                instance = owner_.get();
                _instance.store(instance, std::memory_order_release);
            }
        }
        return instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _lock;
    static inline std::unique_ptr<T> owner_;
};

}  // namespace Pellion::Client::Game::Common
