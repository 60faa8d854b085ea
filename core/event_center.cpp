/*
 * Replaces or drops whole listener chains in one static table and keeps the old lists alive while
 * a broadcast runs. Store and RemoveAllListener pass the outgoing list to Retire, and the header's
 * BroadcastScope releases the retired lists when the outermost broadcast ends. The header's
 * templates do the typed work and rely on the checks and error messages built here.
 */
#include "core/event_center.h"

#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace Pellion::Game::Common {

void EventCenter::Retire(std::shared_ptr<const void> listeners) {
    // At depth zero no broadcast is walking a list, so this reference is simply dropped on return.
    if (broadcastDepth_ > 0 && listeners) retired_.push_back(std::move(listeners));
}

void EventCenter::Store(EGameEvent eventType, Chain chain) {
    Chain& slot = mEventTable()[eventType];
    // Must precede the assignment, which would otherwise free the vector that a running Dispatch
    // is still walking. A new id has a null list here, which Retire skips.
    Retire(std::move(slot.listeners));
    slot = std::move(chain);
}

// RemoveListener may cast the list only after the type ids have matched here. The type name
// arrives as a function, so its string is built only for the error. The returned reference points
// into the table and ends with the entry.
const EventCenter::Chain& EventCenter::CheckRemoval(EGameEvent eventType, const void* typeId,
                                                    std::string (*typeName)()) {
    const Chain* current = Find(eventType);
    if (!current) {
        throw ListenerException(
            ko::Format("Attempting to remove listener for type \"{0}\" but Messenger doesn't know about this "
                       "event type.",
                       ToString(eventType)));
    }
    if (current->count == 0) {
        throw ListenerException(ko::Format(
            "Attempting to remove listener with for event type \"{0}\" but current listener is null.",
            ToString(eventType)));
    }
    if (current->typeId != typeId) {
        throw ListenerException(ko::Format(
            "Attempting to remove listener with inconsistent signature for event type {0}. Current "
            "listeners have type {1} and listener being removed has type {2}",
            ToString(eventType), current->TypeName(), typeName()));
    }
    return *current;
}

std::string EventCenter::AddMismatchMessage(EGameEvent eventType, const Chain& current,
                                            const std::string& added) {
    return ko::Format(
        "Attempting to add listener with inconsistent signature for event type {0}. Current listeners have "
        "type {1} and listener being added has type {2}",
        ToString(eventType), current.TypeName(), added);
}

void EventCenter::ThrowBroadcastMismatch(EGameEvent eventType) {
    throw BroadcastException(ko::Format(
        "Broadcasting message \"{0}\" but listeners have a different signature than the broadcaster.",
        ToString(eventType)));
}

void EventCenter::RemoveAllListener(EGameEvent eventType) {
    EventTable& table = mEventTable();
    if (!table.contains(eventType)) return;
    // A listener may drop its own id during a broadcast: the retired list survives the erase, and
    // its remaining listeners are still called.
    Retire(std::move(table[eventType].listeners));
    table.erase(eventType);
}

void EventCenter::MarkAsPermanent(EGameEvent eventType) {
    // Marking an id twice is harmless, since Cleanup only tests for presence.
    mPermanentMessages().push_back(eventType);
}

// With ids 1, 4 and 22 in the table and 22 marked permanent, 1 and 4 are removed. The marks
// themselves stay for later calls.
void EventCenter::Cleanup() {
    const std::vector<EGameEvent>& permanent = mPermanentMessages();
    std::vector<EGameEvent> doomed;
    for (EGameEvent id : mEventTable().ids()) {
        if (std::find(permanent.begin(), permanent.end(), id) == permanent.end()) doomed.push_back(id);
    }
    for (EGameEvent id : doomed) RemoveAllListener(id);
}

void EventCenter::PrEGameEventEventTable() {
    ko::Debug::Log("\t\t\t=== MESSENGER PrEGameEventEventTable ===");
    for (EGameEvent id : mEventTable().ids()) {
        const Chain& chain = mEventTable().at(id);
        ko::Debug::Log(ko::Format("\t\t\t{0}\t\t{1} [{2}]", ToString(id), chain.TypeName(), chain.count));
    }
    ko::Debug::Log("\n");
}

void EventCenter::SendEvent(const CEvent& evt) {
    Broadcast(evt.eventId, evt);
}

}  // namespace Pellion::Game::Common

namespace Pellion::Game::Common {

std::vector<std::pair<EGameEvent, const void*>> EventCenter::ListenerTargets() {
    std::vector<std::pair<EGameEvent, const void*>> out;
    for (EGameEvent id : mEventTable().ids()) {
        const ListenerChain& chain = mEventTable().at(id);
        if (!chain.targets || !chain.listeners) continue;
        // An object registered twice for an id appears twice, and a free function gives a null
        // target.
        for (const void* t : chain.targets(chain.listeners.get())) out.emplace_back(id, t);
    }
    return out;
}

}  // namespace Pellion::Game::Common
