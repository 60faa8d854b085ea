// The advertising network's worker thread against requests arriving from the main thread.
#include "platform/device/ad_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string UnitId(int n) {
    char id[33];
    std::snprintf(id, sizeof id, "%032x", n + 1);
    return id;
}

// No engine: the network keeps real time, so its worker sleeps until the first load is due;
// once it sleeps the main thread queues twenty more. That reshuffles the queue under the sleeping
// worker, which must wake on the time it copied, not on a moved task (the sanitizer run
// catches the read after free this once was).
TEST(AdNetworkTest, RequestsQueuedWhileTheWorkerWaitsAreAllAnswered) {
    ko::AdNetwork::Reset();
    ko::AdNetworkConfig config;
    config.fillRate = 1.0f;
    config.initSeconds = 0.0f;
    config.loadSeconds = 0.15f;
    ko::AdNetwork::Configure(config);

    std::atomic<int> loaded{0};
    int subscription = ko::AdNetwork::Subscribe([&](const ko::AdEvent& e) {
        if (e.kind == ko::AdEventKind::InterstitialLoaded) ++loaded;
    });
    std::vector<std::string> ids;
    for (int i = 0; i < 21; ++i) ids.push_back(UnitId(i));
    ko::AdNetwork::InitializeSdk(ids[0]);
    ko::AdNetwork::WaitIdle();
    ASSERT_TRUE(ko::AdNetwork::IsSdkInitialized());
    ko::AdNetwork::LoadInterstitialPluginsForAdUnits(ids);

    ko::AdNetwork::RequestInterstitialAd(ids[0]);
    ko::AdNetwork::WaitUntilWorkerSleeps();
    for (size_t i = 1; i < ids.size(); ++i) ko::AdNetwork::RequestInterstitialAd(ids[i]);
    ko::AdNetwork::WaitIdle();

    EXPECT_EQ(loaded.load(), 21);
    for (const std::string& id : ids) EXPECT_TRUE(ko::AdNetwork::IsInterstitialReady(id)) << id;
    ko::AdNetwork::Unsubscribe(subscription);
    ko::AdNetwork::Reset();
}

}  // namespace
