/*
 * Splits the chains between a fixed array and an ordered map by the unsigned value of the id, and
 * keeps one shared entry count in step as entries appear and vanish.
 */
#include "core/event_table.h"

#include <algorithm>
#include <stdexcept>

namespace Pellion::Game::Common {

const ListenerChain* EventTable::FindOutside(EGameEvent id) const {
    auto it = outside_.find(id);
    return it == outside_.end() ? nullptr : &it->second;
}

const ListenerChain& EventTable::at(EGameEvent id) const {
    const ListenerChain* chain = find(id);
    if (!chain) throw std::out_of_range("no listeners for event " + ToString(id));
    return *chain;
}

ListenerChain& EventTable::operator[](EGameEvent id) {
    // An id of -1 becomes 4294967295, fails the range test and goes to the map.
    const auto index = static_cast<std::uint32_t>(id);
    if (index < kIndexedIds) {
        auto& slot = dense_[index];
        if (!slot) {
            slot.emplace();
            ++size_;
        }
        return *slot;
    }
    auto [it, added] = outside_.try_emplace(id);
    if (added) ++size_;
    return it->second;
}

bool EventTable::erase(EGameEvent id) {
    const auto index = static_cast<std::uint32_t>(id);
    // The exchange empties the slot and tells whether it held a chain, so erasing an absent id
    // leaves the count alone.
    const bool erased =
        index < kIndexedIds ? std::exchange(dense_[index], std::nullopt).has_value() : outside_.erase(id) > 0;
    if (erased) --size_;
    return erased;
}

void EventTable::clear() {
    for (auto& slot : dense_) slot.reset();
    outside_.clear();
    size_ = 0;
}

std::vector<EGameEvent> EventTable::ids() const {
    std::vector<EGameEvent> result;
    result.reserve(size_);
    for (std::uint32_t index = 0; index < kIndexedIds; ++index) {
        if (dense_[index]) result.push_back(static_cast<EGameEvent>(index));
    }
    for (const auto& [id, chain] : outside_) result.push_back(id);
    // Negative ids come from the map, after the array's: 5 then -3 must become -3, 5.
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace Pellion::Game::Common
