#pragma once
// The process-wide event bus. Listeners are registered per event id; a broadcast calls every
// listener of the id synchronously, in registration order. All listeners of one id share one
// listener type, and a broadcast must use that type: a mismatch is a programming error and
// throws. Main thread only; nothing here locks.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/c_event.h"
#include "core/callback.h"
#include "core/e_game_event.h"
#include "core/event_table.h"
#include "core/listener_type_name.h"

namespace Pellion::Game::Common {

namespace detail {
// Text literals and other text views are broadcast as std::string.
template <typename A>
concept BroadcastText =
    std::is_convertible_v<A, std::string_view> && !std::is_same_v<std::decay_t<A>, std::string> &&
    !std::is_null_pointer_v<std::decay_t<A>>;

// The listener type a broadcast argument selects: the decayed argument type.
template <typename A>
struct BroadcastArg {
    using type = std::decay_t<A>;
};
template <BroadcastText A>
struct BroadcastArg<A> {
    using type = std::string;
};
template <typename A>
using BroadcastArgT = typename BroadcastArg<A>::type;

template <typename A>
decltype(auto) AsBroadcastArg(A&& arg) {
    if constexpr (BroadcastText<A>) {
        if constexpr (std::is_pointer_v<std::remove_cvref_t<A>>) {
            if (arg == nullptr) return std::string();
        }
        return std::string(std::string_view(arg));
    } else {
        return std::forward<A>(arg);
    }
}
}  // namespace detail

class EventCenter {
public:
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    using Chain = ListenerChain;

    EventCenter() = delete;

    // Created empty on first use, alive for the whole process.
    static EventTable& mEventTable() {
        static EventTable table;
        return table;
    }
    static std::vector<EGameEvent>& mPermanentMessages() {
        static std::vector<EGameEvent> permanent;
        return permanent;
    }

    template <typename... A>
    static void AddListener(EGameEvent eventType, const Callback<A...>& handler) {
        const Chain* current = Find(eventType);
        std::vector<Callback<A...>> next;
        if (current && current->count > 0) {
            if (current->typeId != Callback<A...>::TypeId()) {
                throw ListenerException(AddMismatchMessage(eventType, *current, ListenerTypeName<A...>()));
            }
            next.reserve(current->count + 1);
            next = current->As<A...>();
        }
        next.push_back(handler);
        Store(eventType, Chain::Of(std::move(next)));
    }

    // Removes the last registration of `handler` (same object, same method); one that is not
    // registered is not an error.
    template <typename... A>
    static void RemoveListener(EGameEvent eventType, const Callback<A...>& handler) {
        const Chain& current = CheckRemoval(eventType, Callback<A...>::TypeId(), ListenerTypeName<A...>);
        const auto& list = current.As<A...>();
        auto found = std::find(list.rbegin(), list.rend(), handler);
        if (found == list.rend()) return;
        std::vector<Callback<A...>> next(list.begin(), std::prev(found.base()));
        next.insert(next.end(), found.base(), list.end());
        if (next.empty()) {
            RemoveAllListener(eventType);
        } else {
            Store(eventType, Chain::Of(std::move(next)));
        }
    }

    // Shorthands binding `method` of `target` as the listener type its parameters give.
    template <typename T, detail::MemberFunction M>
    static void AddListener(EGameEvent eventType, T* target, M method) {
        AddListener(eventType, CallbackFor<M>(target, method));
    }
    template <typename T, detail::MemberFunction M>
    static void RemoveListener(EGameEvent eventType, T* target, M method) {
        RemoveListener(eventType, CallbackFor<M>(target, method));
    }

    // The argument types select the listener type; an id nobody listens to is silently skipped.
    template <typename... A>
    static void Broadcast(EGameEvent eventType, A&&... args) {
        using Listener = Callback<detail::BroadcastArgT<A>...>;
        const Chain* chain = Find(eventType);
        if (!chain) return;
        if (chain->count == 0 || chain->typeId != Listener::TypeId()) ThrowBroadcastMismatch(eventType);
        Dispatch(chain->As<detail::BroadcastArgT<A>...>(), detail::AsBroadcastArg(std::forward<A>(args))...);
    }

    static void RemoveAllListener(EGameEvent eventType);
    static void MarkAsPermanent(EGameEvent eventType);
    // Drops every id that was not marked permanent.
    static void Cleanup();
    static void PrEGameEventEventTable();
    // Every registration as (id, target object), for leak checks.
    static std::vector<std::pair<EGameEvent, const void*>> ListenerTargets();
    // Calls the Callback<CEvent> listeners of the record's id with the record.
    static void SendEvent(const CEvent& evt);

private:
    // Lists replaced or dropped while a broadcast is walking them stay alive until the outermost
    // broadcast returns, so a broadcast walks its list without touching a reference count.
    static inline int broadcastDepth_ = 0;
    static inline std::vector<std::shared_ptr<const void>> retired_;

    class BroadcastScope {
    public:
        BroadcastScope() { ++broadcastDepth_; }
        ~BroadcastScope() {
            if (--broadcastDepth_ == 0 && !retired_.empty()) retired_.clear();
        }
        BroadcastScope(const BroadcastScope&) = delete;
        BroadcastScope& operator=(const BroadcastScope&) = delete;
    };

    template <typename... A, typename... P>
    static void Dispatch(const std::vector<Callback<A...>>& listeners, const P&... args) {
        BroadcastScope scope;
        for (const auto& listener : listeners) listener(args...);
    }

    static const Chain* Find(EGameEvent eventType) { return mEventTable().find(eventType); }
    static void Retire(std::shared_ptr<const void> listeners);
    static void Store(EGameEvent eventType, Chain chain);
    static const Chain& CheckRemoval(EGameEvent eventType, const void* typeId, std::string (*typeName)());
    static std::string AddMismatchMessage(EGameEvent eventType, const Chain& current,
                                          const std::string& added);
    [[noreturn]] static void ThrowBroadcastMismatch(EGameEvent eventType);
};

}  // namespace Pellion::Game::Common
