/*
 * Compares the bus's current listener targets with the addresses of destroyed components and
 * reports the matches.
 */
#include "core/listener_leak_check.h"

#include <unordered_set>

#include "core/event_center.h"

std::vector<ListenerLeak> FindListenersOfDestroyedComponents(const std::vector<const void*>& destroyed,
                                                             const std::vector<const void*>& live) {
    std::unordered_set<const void*> dead(destroyed.begin(), destroyed.end());
    // A reused address counts as alive: destroyed {A, B} with live {B} leaves only A.
    for (const void* p : live) dead.erase(p);
    std::vector<ListenerLeak> leaks;
    for (const auto& [id, target] : Pellion::Game::Common::EventCenter::ListenerTargets())
        if (target && dead.count(target)) leaks.push_back({id, target});
    return leaks;
}
