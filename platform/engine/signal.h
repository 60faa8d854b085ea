#pragma once
// A list of callbacks that a sender calls in connection order. Connect returns a token that
// disconnects the same callback. Callbacks may connect or disconnect (themselves or others)
// while the signal is being emitted: a callback disconnected during an emission is not called
// afterwards, one connected during it is called from the next emission on.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ko {

using SignalToken = uint64_t;

template <typename... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    // A signal belongs to its sender: copies start without connections.
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    SignalToken Connect(Slot slot) {
        auto entry = std::make_shared<Entry>(Entry{nextToken_++, std::move(slot), true});
        entries_.push_back(entry);
        return entry->token;
    }

    void Disconnect(SignalToken token) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->token == token; });
        if (it == entries_.end()) return;
        (*it)->connected = false;
        entries_.erase(it);
    }

    void DisconnectAll() {
        for (auto& e : entries_) e->connected = false;
        entries_.clear();
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void Emit(Args... args) const {
        if (entries_.empty()) return;
        std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& e : snapshot)
            if (e->connected) e->slot(args...);
    }

private:
    struct Entry {
        SignalToken token;
        Slot slot;
        bool connected;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    SignalToken nextToken_ = 1;
};

}  // namespace ko
