/*
 * Races eight threads for the first instance and makes a constructor throw once, using static
 * counters in the constructed types to tell how many constructions were really attempted.
 */
#include "core/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace core_test {
namespace {

using Pellion::Client::Game::Common::Singleton;

struct Counted : Singleton<Counted> {
    static inline std::atomic<int> constructed{0};
    Counted() {
        ++constructed;
        // Yielding here holds the construction open longer, so racing threads are likelier to ask
        // for the instance before it is finished.
        std::this_thread::yield();
    }
};

TEST(SingletonTest, TheInstanceIsCreatedOnceOnFirstUseEvenWhenThreadsRace) {
    EXPECT_EQ(Counted::constructed, 0);
    std::vector<Counted*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = Counted::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Counted::constructed, 1);
    for (Counted* p : seen) EXPECT_EQ(p, Counted::Instance());
}

struct FailsOnce {
    static inline int attempts = 0;
    FailsOnce() {
        // The count rises before the throw, so the failed attempt leaves 1 behind and the retry,
        // at 2, succeeds.
        if (++attempts == 1) throw std::runtime_error("not yet");
    }
};

TEST(SingletonTest, AFailedConstructionReachesTheCallerAndTheNextCallTriesAgain) {
    EXPECT_THROW(Singleton<FailsOnce>::Instance(), std::runtime_error);
    FailsOnce* second = Singleton<FailsOnce>::Instance();  // would deadlock if the lock were kept
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(FailsOnce::attempts, 2);
    EXPECT_EQ(Singleton<FailsOnce>::Instance(), second);
}

}  // namespace
}  // namespace core_test
