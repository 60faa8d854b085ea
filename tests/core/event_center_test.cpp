/*
 * Registers callbacks under event ids, broadcasts those ids and compares the text the listeners
 * append to the shared `log` with the exact order and arguments expected. Adding, removing and
 * broadcasting all work on one static table, which maps an id to a chain of callbacks of a single
 * type. The tests also read that table directly, to tell a deleted entry from one that merely
 * calls nobody. Some of them check the size or emptiness of the whole table, so each test needs to
 * start with an empty one.
 */
#include "core/event_center.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "event_bus_fixture.h"
#include "modes/guess_order/guess_order_events.h"
#include "modes/red_light/red_light_events.h"
#include "platform/engine/log.h"

namespace core_test {
namespace {

using Pellion::Game::Common::CEvent;
using Strings = std::vector<std::string>;

TEST_F(EventBusTest, BroadcastCallsEveryListenerInRegistrationOrderWithTheArguments) {
    // Listener b is registered before a, so the expected "b", "a" can come only from registration
    // order and not from declaration order or name.
    Listener a{&log, "a"}, b{&log, "b"};
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, Callback<>(&b, &Listener::OnEvent));
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, Callback<>(&a, &Listener::OnEvent));
    EventCenter::AddListener(EGameEvent::eGameEvent_StartCountdown, Callback<int>(&a, &Listener::OnInt));
    EventCenter::AddListener(EGameEvent::eGameEvent_EnterNewPlayer,
                             Callback<bool, std::string>(&a, &Listener::OnBoolText));
    EventCenter::AddListener(EGameEvent::BaseSelection,
                             Callback<int, float, bool, std::string, double, long>(&b, &Listener::OnSix));

    EventCenter::Broadcast(EGameEvent::eGameEvent_StartGame);
    EventCenter::Broadcast(EGameEvent::eGameEvent_StartCountdown, 3);
    EventCenter::Broadcast(EGameEvent::eGameEvent_EnterNewPlayer, true, std::string("Mia"));
    // The argument types pick the listener type, so the suffixes matter: 2.5f is a float, 0.25 a
    // double and 7L a long. The literal "six" counts as a string.
    EventCenter::Broadcast(EGameEvent::BaseSelection, 1, 2.5f, false, "six", 0.25, 7L);

    EXPECT_EQ(log, (Strings{"b", "a", "a:3", "a:1Mia", "b:1,2.500000,0,six,0.250000,7"}));
}

TEST_F(EventBusTest, MethodsTakingConstReferenceOrValueAndFreeFunctionsBindToTheSameType) {
    // A member function of a local struct cannot use the test's own variables, so the log is
    // reached through a static pointer. It is assigned on a separate line because a static
    // initialiser runs only once, while every test run has a new fixture with its own log.
    static std::vector<std::string>* freeLog = nullptr;
    freeLog = &log;
    struct Free {
        static void OnText(const std::string& v) { freeLog->push_back("free:" + v); }
    };
    Listener a{&log, "a"}, b{&log, "b"};
    EventCenter::AddListener(EGameEvent::eGameEvent_ChangeLanguage,
                             Callback<std::string>(&a, &Listener::OnText));
    // Taking the text by value or by const reference makes no difference to the callback type, so
    // all three listeners share one chain under this id.
    EventCenter::AddListener(EGameEvent::eGameEvent_ChangeLanguage,
                             Callback<std::string>(&b, &Listener::OnTextByValue));
    EventCenter::AddListener(EGameEvent::eGameEvent_ChangeLanguage, Callback<std::string>(&Free::OnText));
    // A text literal selects the string listeners.
    EventCenter::Broadcast(EGameEvent::eGameEvent_ChangeLanguage, "hi");
    EXPECT_EQ(log, (Strings{"a:hi", "b:hi", "free:hi"}));

    // A free function has no object to compare, so a second callback built from the same function
    // is enough to find the registered one.
    EventCenter::RemoveListener(EGameEvent::eGameEvent_ChangeLanguage, Callback<std::string>(&Free::OnText));
    log.clear();
    EventCenter::Broadcast(EGameEvent::eGameEvent_ChangeLanguage, std::string("x"));
    EXPECT_EQ(log, (Strings{"a:x", "b:x"}));
}

TEST_F(EventBusTest, ANullTextIsBroadcastAsEmptyText) {
    Listener a{&log, "a"};
    EventCenter::AddListener(EGameEvent::eGameEvent_ChangeLanguage,
                             Callback<std::string>(&a, &Listener::OnText));
    // The variable's type, const char*, is what selects the string listeners. Its null value then
    // arrives as an empty string, which the listener logs as "a:".
    const char* missing = nullptr;
    EventCenter::Broadcast(EGameEvent::eGameEvent_ChangeLanguage, missing);
    // A bare nullptr is no text: it selects no string listener.
    EXPECT_THROW(EventCenter::Broadcast(EGameEvent::eGameEvent_ChangeLanguage, nullptr),
                 EventCenter::BroadcastException);
    EXPECT_EQ(log, (Strings{"a:"}));
}

TEST_F(EventBusTest, TheMethodShorthandDeducesTheListenerTypeFromItsParameters) {
    Listener a{&log, "a"};
    // Object and method are passed without naming a Callback type. The removal below spells the
    // type out and would throw on a mismatch, so its success shows that both forms give
    // Callback<bool, std::string>.
    EventCenter::AddListener(EGameEvent::eGameEvent_EnterNewPlayer, &a, &Listener::OnBoolText);
    EventCenter::Broadcast(EGameEvent::eGameEvent_EnterNewPlayer, false, "Bo");
    EventCenter::RemoveListener(EGameEvent::eGameEvent_EnterNewPlayer,
                                Callback<bool, std::string>(&a, &Listener::OnBoolText));
    EXPECT_EQ(log, (Strings{"a:0Bo"}));
    EXPECT_FALSE(EventCenter::mEventTable().contains(EGameEvent::eGameEvent_EnterNewPlayer));
}

TEST_F(EventBusTest, AListenerAddedTwiceIsCalledTwiceAndOneRemovalRemovesOne) {
    Listener a{&log, "a"};
    const auto id = EGameEvent::eGameEvent_TimeOver;
    EventCenter::AddListener(id, Callback<>(&a, &Listener::OnEvent));
    // Duplicates are kept as separate entries in the chain, so a caller that registers twice must
    // also remove twice.
    EventCenter::AddListener(id, Callback<>(&a, &Listener::OnEvent));
    EventCenter::Broadcast(id);
    EXPECT_EQ(log, (Strings{"a", "a"}));

    EventCenter::RemoveListener(id, Callback<>(&a, &Listener::OnEvent));
    log.clear();
    EventCenter::Broadcast(id);
    EXPECT_EQ(log, (Strings{"a"}));
}

TEST_F(EventBusTest, RemovalTakesTheLastRegistrationOfThatListener) {
    Listener a{&log, "a"}, b{&log, "b"};
    const auto id = EGameEvent::eGameEvent_TimeOver;
    EventCenter::AddListener(id, Callback<>(&a, &Listener::OnEvent));
    EventCenter::AddListener(id, Callback<>(&b, &Listener::OnEvent));
    EventCenter::AddListener(id, Callback<>(&a, &Listener::OnEvent));
    // The chain is a, b, a at this point. Dropping the last match leaves a, b, whereas dropping
    // the first would leave b, a and change the calling order.
    EventCenter::RemoveListener(id, Callback<>(&a, &Listener::OnEvent));
    EventCenter::Broadcast(id);
    EXPECT_EQ(log, (Strings{"a", "b"}));
}

// Equality needs both the same object and the same method. RemoveListener depends on this, because
// callers pass a freshly built callback and not the one they registered.
TEST_F(EventBusTest, AListenerIsItsObjectTogetherWithItsMethod) {
    Listener a{&log, "a"}, b{&log, "b"};
    const auto id = EGameEvent::eGameEvent_RankInfoUpdate;
    EventCenter::AddListener(id, Callback<>(&a, &Listener::OnEvent));
    EventCenter::AddListener(id, Callback<>(&b, &Listener::OnEvent));
    EventCenter::AddListener(id, Callback<>(&a, &Listener::OnOther));

    // Same method on another object, and another method on the same object, are other listeners.
    EXPECT_FALSE(Callback<>(&a, &Listener::OnEvent) == Callback<>(&b, &Listener::OnEvent));
    EXPECT_FALSE(Callback<>(&a, &Listener::OnEvent) == Callback<>(&a, &Listener::OnOther));
    EXPECT_TRUE(Callback<>(&a, &Listener::OnEvent) == Callback<>(&a, &Listener::OnEvent));

    EventCenter::RemoveListener(id, Callback<>(&b, &Listener::OnEvent));
    EventCenter::RemoveListener(id, Callback<>(&a, &Listener::OnOther));
    EventCenter::Broadcast(id);
    EXPECT_EQ(log, (Strings{"a"}));
}

struct Base {
    virtual ~Base() = default;
    virtual void OnEvent() = 0;
};
// Placed ahead of Base among the bases of Derived, so that in the usual object layouts the Base
// part does not start at the address of the whole object.
struct Padding {
    virtual ~Padding() = default;
    int filler = 0;
};
// The order of the bases matters: with Base first, a Derived pointer and a Base pointer to one
// object would normally hold the same address, and the test below would prove less.
struct Derived : Padding, Base {
    explicit Derived(std::vector<std::string>* l) : log(l) {}
    void OnEvent() override { log->push_back("derived"); }
    std::vector<std::string>* log;
};

TEST_F(EventBusTest, AVirtualMethodReachedThroughABaseIsTheSameListener) {
    Derived d(&log);
    Base* asBase = &d;
    const auto id = EGameEvent::eGameEvent_UpdateMyInfo;
    // The callback is added through a Derived pointer and removed through a Base pointer.
    // Comparing the two unconverted addresses would miss the match, and the second broadcast would
    // log "derived" again.
    EventCenter::AddListener(id, Callback<>(&d, &Base::OnEvent));
    EventCenter::Broadcast(id);
    EventCenter::RemoveListener(id, Callback<>(asBase, &Base::OnEvent));
    EventCenter::Broadcast(id);
    EXPECT_EQ(log, (Strings{"derived"}));
    EXPECT_FALSE(EventCenter::mEventTable().contains(id));
}

TEST_F(EventBusTest, RemovingTheOnlyListenerDeletesTheEntry) {
    Listener a{&log, "a"};
    const auto id = EGameEvent::eGameEvent_StartGame;
    EventCenter::AddListener(id, Callback<>(&a, &Listener::OnEvent));
    EventCenter::RemoveListener(id, Callback<>(&a, &Listener::OnEvent));

    EXPECT_FALSE(EventCenter::mEventTable().contains(id));
    // An id without an entry is a normal state for a broadcast, which does nothing. Removing from
    // such an id is an error, as the block below checks.
    EXPECT_NO_THROW(EventCenter::Broadcast(id));
    EXPECT_NO_THROW(EventCenter::Broadcast(id, true));  // no entry, so no signature to mismatch
    EXPECT_TRUE(log.empty());
    try {
        EventCenter::RemoveListener(id, Callback<>(&a, &Listener::OnEvent));
        // FAIL returns from the test. Without it, a removal that threw nothing would skip the
        // catch block and the test would pass.
        FAIL() << "expected ListenerException";
    } catch (const EventCenter::ListenerException& e) {
        EXPECT_STREQ(
            e.what(),
            "Attempting to remove listener for type \"eGameEvent_StartGame\" but Messenger doesn't know "
            "about this event type.");
    }
}

TEST_F(EventBusTest, RemovingAnUnregisteredListenerOfTheRightTypeChangesNothing) {
    Listener a{&log, "a"}, b{&log, "b"};
    const auto id = EGameEvent::eGameEvent_TimeOver;
    EventCenter::AddListener(id, Callback<>(&a, &Listener::OnEvent));
    // The callback type fits the chain but b was never added, so the call is a silent no-op. Only
    // a missing id, an empty chain or a different type makes a removal throw in these tests.
    EXPECT_NO_THROW(EventCenter::RemoveListener(id, Callback<>(&b, &Listener::OnEvent)));
    EventCenter::Broadcast(id);
    EXPECT_EQ(log, (Strings{"a"}));
}

// Runs the action and returns the text of the std::exception it throws, so that message and throw
// are checked in one comparison. Exceptions of other types pass through. The fallback text matches
// none of the expected messages, so a missing throw shows up as a difference.
template <typename F>
std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST_F(EventBusTest, AddingAnotherListenerTypeThrowsAndLeavesTheChainAsItWas) {
    Listener a{&log, "a"};
    const auto id = EGameEvent::eGameEvent_StartGame;
    EventCenter::AddListener(id, Callback<>(&a, &Listener::OnEvent));

    EXPECT_THROW(EventCenter::AddListener(id, Callback<int>(&a, &Listener::OnInt)),
                 EventCenter::ListenerException);
    // The message names the type already in the chain first and the rejected one second. A
    // listener without arguments reads as plain "Callback", without angle brackets.
    EXPECT_EQ(MessageOf([&] { EventCenter::AddListener(id, Callback<int>(&a, &Listener::OnInt)); }),
              "Attempting to add listener with inconsistent signature for event type eGameEvent_StartGame. "
              "Current listeners have type Callback and listener being added has type Callback<int>");
    // Both rejected calls above must leave the count at 1, since the type check has to come before
    // the chain is changed.
    EXPECT_EQ(EventCenter::mEventTable().at(id).count, 1u);
    EventCenter::Broadcast(id);
    EXPECT_EQ(log, (Strings{"a"}));
}

TEST_F(EventBusTest, SignatureMismatchesOnRemovalAndBroadcastThrowTheirMessages) {
    Listener a{&log, "a"};
    const auto id = EGameEvent::eGameEvent_EnterNewPlayer;
    EventCenter::AddListener(id, Callback<bool, std::string>(&a, &Listener::OnBoolText));

    // The listener being removed was never registered either, but the type mismatch is reported
    // instead of being passed over as an unknown listener.
    EXPECT_THROW(EventCenter::RemoveListener(id, Callback<bool>(&a, &Listener::OnBool)),
                 EventCenter::ListenerException);
    EXPECT_EQ(
        MessageOf([&] { EventCenter::RemoveListener(id, Callback<bool>(&a, &Listener::OnBool)); }),
        "Attempting to remove listener with inconsistent signature for event type eGameEvent_EnterNewPlayer. "
        "Current listeners have type Callback<bool, string> and listener being removed has type "
        "Callback<bool>");

    // Argument order is part of the type.
    EXPECT_THROW(EventCenter::Broadcast(id, std::string("x"), true), EventCenter::BroadcastException);
    // Passing only the leading argument is a mismatch too: bool alone does not match a chain of
    // bool and string.
    EXPECT_EQ(
        MessageOf([&] { EventCenter::Broadcast(id, true); }),
        "Broadcasting message \"eGameEvent_EnterNewPlayer\" but listeners have a different signature than "
        "the broadcaster.");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(EventCenter::mEventTable().at(id).count, 1u);
}

TEST_F(EventBusTest, BroadcastWithTheWrongArgumentsCallsNoListener) {
    Listener a{&log, "a"};
    const auto id = EGameEvent::eGameEvent_StartGame;
    EventCenter::AddListener(id, Callback<>(&a, &Listener::OnEvent));
    // The extra argument throws here because the id has a listener. With no entry under the id the
    // same call would be silent, as there is no type to compare with.
    EXPECT_THROW(EventCenter::Broadcast(id, true), EventCenter::BroadcastException);

    // A double is not a float: the listener type is exact.
    EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterWriting,
                             Callback<float>(&a, &Listener::OnFloat));
    EXPECT_THROW(EventCenter::Broadcast(eGameEvent_Mode2CR_Teacher_EnterWriting, 2.0),
                 EventCenter::BroadcastException);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBusTest, AnEntryWithAnEmptyChainIsReportedOnRemovalAndBroadcast) {
    Listener a{&log, "a"};
    const auto id = EGameEvent::OpenTable;
    // The empty chain is planted in the table by hand, because removing the last listener deletes
    // the whole entry. It is a third state: unlike a missing id, an entry without listeners makes
    // even a broadcast throw.
    EventCenter::mEventTable()[id] = EventCenter::Chain{};
    EXPECT_EQ(
        MessageOf([&] { EventCenter::RemoveListener(id, Callback<>(&a, &Listener::OnEvent)); }),
        "Attempting to remove listener with for event type \"OpenTable\" but current listener is null.");
    EXPECT_THROW(EventCenter::Broadcast(id), EventCenter::BroadcastException);
    // Adding fills it with any type.
    EventCenter::AddListener(id, Callback<int>(&a, &Listener::OnInt));
    EventCenter::Broadcast(id, 4);
    EXPECT_EQ(log, (Strings{"a:4"}));
}

// Listeners that change the bus while a broadcast is running.
struct Mutator {
    std::vector<std::string>* log;
    // Replaceable between broadcasts, so one registered listener can change the bus in one round
    // and leave it alone in the next. It must hold something callable, since calling an empty
    // std::function throws.
    std::function<void()> action;
    void OnEvent() {
        // Logged before the action runs, so in nested broadcasts the log shows the order in which
        // the listeners were entered.
        log->push_back("mutator");
        action();
    }
};

TEST_F(EventBusTest, ABroadcastKeepsTheChainItStartedWith) {
    Listener later{&log, "later"}, added{&log, "added"};
    const auto id = EGameEvent::eGameEvent_TimeOver;
    // The running broadcast started with m and later, so it still calls later after its removal
    // and does not call added. The table by then holds m and added, which is what the second
    // broadcast uses.
    Mutator m{&log, [&] {
                  EventCenter::RemoveListener(id, Callback<>(&later, &Listener::OnEvent));
                  EventCenter::AddListener(id, Callback<>(&added, &Listener::OnEvent));
              }};
    EventCenter::AddListener(id, Callback<>(&m, &Mutator::OnEvent));
    EventCenter::AddListener(id, Callback<>(&later, &Listener::OnEvent));

    EventCenter::Broadcast(id);
    EXPECT_EQ(log, (Strings{"mutator", "later"}));

    // An action that does nothing, because running the old one again would register added a second
    // time.
    m.action = [] {};
    log.clear();
    EventCenter::Broadcast(id);
    EXPECT_EQ(log, (Strings{"mutator", "added"}));
}

TEST_F(EventBusTest, ANestedBroadcastThatClearsTheOuterEventLetsTheOuterOneFinish) {
    Listener second{&log, "second"};
    const auto outer = EGameEvent::eGameEvent_StartGame;
    const auto inner = EGameEvent::eGameEvent_RankInfoUpdate;
    // Empties the table while both broadcasts are still running, including the inner chain that
    // this very listener belongs to.
    Mutator clearer{&log, [&] {
                        EventCenter::RemoveAllListener(outer);
                        EventCenter::Cleanup();
                    }};
    Mutator relay{&log, [&] { EventCenter::Broadcast(inner); }};
    EventCenter::AddListener(outer, Callback<>(&relay, &Mutator::OnEvent));
    EventCenter::AddListener(outer, Callback<>(&second, &Listener::OnEvent));
    EventCenter::AddListener(inner, Callback<>(&clearer, &Mutator::OnEvent));

    // The outer event calls relay, which logs "mutator" and broadcasts the inner event. That calls
    // clearer, which logs the second "mutator" and empties the table. The outer broadcast then
    // goes on to second, so it cannot depend on the table entry still being there.
    EventCenter::Broadcast(outer);
    EXPECT_EQ(log, (Strings{"mutator", "mutator", "second"}));
    EXPECT_TRUE(EventCenter::mEventTable().empty());
}

TEST_F(EventBusTest, AListenerThatThrowsEndsTheBroadcastAndTheBusStaysUsable) {
    Listener first{&log, "first"}, last{&log, "last"};
    const auto id = EGameEvent::StageComplete;
    struct Thrower {
        void OnBool(bool) { throw std::runtime_error("listener failed"); }
    } thrower;
    EventCenter::AddListener(id, Callback<bool>(&first, &Listener::OnBool));
    EventCenter::AddListener(id, Callback<bool>(&thrower, &Thrower::OnBool));
    EventCenter::AddListener(id, Callback<bool>(&last, &Listener::OnBool));

    // The listener's own exception leaves Broadcast with its text unchanged. The listeners after
    // it in the chain are skipped, so only first has logged by now.
    EXPECT_EQ(MessageOf([&] { EventCenter::Broadcast(id, true); }), "listener failed");
    EXPECT_EQ(log, (Strings{"first:true"}));

    // The failed broadcast left the chain as it was: thrower can still be found and removed, and
    // the other two then run in their old order.
    EventCenter::RemoveListener(id, Callback<bool>(&thrower, &Thrower::OnBool));
    log.clear();
    EventCenter::Broadcast(id, false);
    EXPECT_EQ(log, (Strings{"first:false", "last:false"}));
}

TEST_F(EventBusTest, CleanupKeepsOnlyPermanentIds) {
    Listener a{&log, "a"};
    for (auto id :
         {EGameEvent::eGameEvent_StartGame, EGameEvent::eGameEvent_TimeOver, EGameEvent::ShowNeedle}) {
        EventCenter::AddListener(id, Callback<>(&a, &Listener::OnEvent));
    }
    EventCenter::MarkAsPermanent(EGameEvent::eGameEvent_TimeOver);
    // Marking the same id twice is allowed and has no further effect.
    EventCenter::MarkAsPermanent(EGameEvent::eGameEvent_TimeOver);
    EventCenter::MarkAsPermanent(EGameEvent::StageStart);  // permanent but without listeners
    EventCenter::Cleanup();

    // Three ids had listeners and only one of them was permanent, so one entry is left. StageStart
    // is permanent too, but the mark alone creates no entry.
    ASSERT_EQ(EventCenter::mEventTable().size(), 1u);
    EXPECT_TRUE(EventCenter::mEventTable().contains(EGameEvent::eGameEvent_TimeOver));
    EventCenter::Broadcast(EGameEvent::eGameEvent_TimeOver);
    EventCenter::Broadcast(EGameEvent::eGameEvent_StartGame);
    EXPECT_EQ(log, (Strings{"a"}));
}

TEST_F(EventBusTest, RemoveAllListenerDropsTheEntryAndNeverFails) {
    Listener a{&log, "a"};
    EXPECT_NO_THROW(EventCenter::RemoveAllListener(EGameEvent::ShowNeedle));
    EventCenter::AddListener(EGameEvent::ShowNeedle, Callback<>(&a, &Listener::OnEvent));
    // Two registrations under one id, both dropped by the single RemoveAllListener call below,
    // whereas RemoveListener takes one at a time.
    EventCenter::AddListener(EGameEvent::ShowNeedle, Callback<>(&a, &Listener::OnEvent));
    EventCenter::RemoveAllListener(EGameEvent::ShowNeedle);
    EventCenter::Broadcast(EGameEvent::ShowNeedle);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(EventCenter::mEventTable().empty());
}

TEST_F(EventBusTest, ValuesWithoutAnEnumeratorWorkLikeAnyOtherId) {
    Listener a{&log, "a"};
    const auto big = static_cast<EGameEvent>(1000), negative = static_cast<EGameEvent>(-5);
    // Added in the order 1000, eGameEvent_StartGame, -5, but ids() must return them in ascending
    // numeric order with the negative value first.
    for (auto id : {big, EGameEvent::eGameEvent_StartGame, negative}) {
        EventCenter::AddListener(id, Callback<int>(&a, &Listener::OnInt));
    }
    EXPECT_EQ(EventCenter::mEventTable().ids(),
              (std::vector<EGameEvent>{negative, EGameEvent::eGameEvent_StartGame, big}));
    EventCenter::Broadcast(big, 1);
    EventCenter::Broadcast(negative, 2);
    EXPECT_EQ(log, (Strings{"a:1", "a:2"}));
    // An id without a name appears in messages as its number, here "1000".
    EXPECT_EQ(MessageOf([&] { EventCenter::Broadcast(big); }),
              "Broadcasting message \"1000\" but listeners have a different signature than the broadcaster.");

    // Removes one entry by hand and leaves the other two to Cleanup, which drops them because
    // neither is marked permanent.
    EventCenter::RemoveListener(big, Callback<int>(&a, &Listener::OnInt));
    EventCenter::Cleanup();
    EXPECT_TRUE(EventCenter::mEventTable().empty());
}

TEST_F(EventBusTest, SendEventCallsTheRecordListenersOfItsId) {
    struct Receiver {
        std::vector<int> seen;
        // any_cast needs the exact stored type and throws for any other. AddParam below stores the
        // literal 70, which is an int.
        void OnRecord(const CEvent& e) { seen.push_back(std::any_cast<int>(e.GetParam("score"))); }
    } receiver;
    EventCenter::AddListener(eGameEvent_Mode8GuessRight, Callback<CEvent>(&receiver, &Receiver::OnRecord));
    CEvent record(eGameEvent_Mode8GuessRight);
    record.AddParam("score", 70);
    // No id is passed, because the record carries its own. The record itself is the single
    // argument, so only Callback<CEvent> listeners fit.
    EventCenter::SendEvent(record);
    EXPECT_EQ(receiver.seen, (std::vector<int>{70}));

    CEvent other(eGameEvent_Mode8RoundStart);  // nobody listens: silent
    EXPECT_NO_THROW(EventCenter::SendEvent(other));
}

TEST_F(EventBusTest, TheTablePrintsToTheDebugLog) {
    Listener a{&log, "a"};
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, Callback<>(&a, &Listener::OnEvent));
    EventCenter::AddListener(EGameEvent::StageComplete, Callback<bool>(&a, &Listener::OnBool));
    // Registering the same callback again adds no second line to the printed table, only a count
    // of [2] on the existing one.
    EventCenter::AddListener(EGameEvent::StageComplete, Callback<bool>(&a, &Listener::OnBool));

    Strings lines;
    // The debug log's switch and sink are shared state, so both are saved here and restored after
    // printing. The sink refers to the local `lines` and must not stay installed once the test
    // returns.
    const bool wasEnabled = ko::Debug::IsEnabled();
    ko::Debug::SetEnabled(true);
    auto previous = ko::Debug::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    EventCenter::PrEGameEventEventTable();
    ko::Debug::SetSink(previous);
    ko::Debug::SetEnabled(wasEnabled);

    // StageComplete is printed before eGameEvent_StartGame although it was registered later, so
    // the rows follow the id's number. The closing line break arrives as a line of its own.
    EXPECT_EQ(lines, (Strings{"\t\t\t=== MESSENGER PrEGameEventEventTable ===",
                              "\t\t\tStageComplete\t\tCallback<bool> [2]",
                              "\t\t\teGameEvent_StartGame\t\tCallback [1]", "\n"}));
}

}  // namespace
}  // namespace core_test
