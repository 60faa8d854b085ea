#pragma once
// Storage of the bus: per event id one chain of listeners. Ids are small numbers, so the
// table is an array indexed by id (a broadcast's look-up is one index); a value outside that
// range, which no enumerator has, still works through a side map.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/callback.h"
#include "core/e_game_event.h"
#include "core/listener_type_name.h"

namespace Pellion::Game::Common {

// One id's listeners, all of one listener type, in registration order. The list itself is
// never changed once stored: adding or removing stores a new one, so a broadcast under way
// keeps calling the list it started with.
struct ListenerChain {
    const void* typeId = nullptr;
    std::string (*typeName)() = nullptr;
    std::shared_ptr<const void> listeners;  // const std::vector<Callback<...>>
    std::size_t count = 0;
    // The target objects of the listeners, in order (leak checks).
    std::vector<const void*> (*targets)(const void* listeners) = nullptr;

    template <typename... A>
    static ListenerChain Of(std::vector<Callback<A...>> list) {
        ListenerChain chain{Callback<A...>::TypeId(), &ListenerTypeName<A...>, nullptr, list.size(),
                            &TargetsOf<A...>};
        chain.listeners = std::make_shared<const std::vector<Callback<A...>>>(std::move(list));
        return chain;
    }
    template <typename... A>
    static std::vector<const void*> TargetsOf(const void* listeners) {
        std::vector<const void*> out;
        for (const auto& l : *static_cast<const std::vector<Callback<A...>>*>(listeners))
            out.push_back(l.target());
        return out;
    }
    // Only after checking typeId.
    template <typename... A>
    const std::vector<Callback<A...>>& As() const {
        return *static_cast<const std::vector<Callback<A...>>*>(listeners.get());
    }
    std::string TypeName() const { return typeName ? typeName() : "null"; }
};

class EventTable {
public:
    const ListenerChain* find(EGameEvent id) const {
        const auto index = static_cast<std::uint32_t>(id);  // negative values land outside
        if (index < kIndexedIds) return dense_[index] ? &*dense_[index] : nullptr;
        return FindOutside(id);
    }
    bool contains(EGameEvent id) const { return find(id) != nullptr; }
    // Throws std::out_of_range when the id has no entry.
    const ListenerChain& at(EGameEvent id) const;
    // The id's entry, created with an empty chain when there is none.
    ListenerChain& operator[](EGameEvent id);
    bool erase(EGameEvent id);
    void clear();
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The ids that have an entry, in increasing order.
    std::vector<EGameEvent> ids() const;

private:
    static constexpr std::uint32_t kIndexedIds = 128;

    const ListenerChain* FindOutside(EGameEvent id) const;

    std::array<std::optional<ListenerChain>, kIndexedIds> dense_;
    std::map<EGameEvent, ListenerChain> outside_;
    std::size_t size_ = 0;
};

}  // namespace Pellion::Game::Common
