/*
 * Simulates an ad network inside the process: calls change shared state under one lock, and a
 * worker thread carries out timed work and tells the listeners. The usual path is InitializeSdk,
 * loading plugins for the ad units, a request, then a show; a step taken too early is ignored or
 * reported as a failure. An ad on screen lives in one shared slot until AdvanceShowing runs out
 * its time or CloseShowing ends it. Results reach listeners as events on the worker thread,
 * outside the state lock, so a listener can call back into the network. Where both locks are
 * needed, the delivery lock is taken before the state lock.
 */
#include "platform/device/ad_network.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

#include "platform/device/ad_playback.h"
#include "platform/device/dispatch_queue.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace ko {

namespace {

using Clock = std::chrono::steady_clock;

// No window: no latency, and the main thread waits for the network each frame. Main thread.
bool Lockstep() {
    // Without an engine the configured delays apply; an engine with no render system counts as
    // having no window.
    if (!Engine::Exists()) return false;
    const RenderSystem* render = Engine::Current().FindSystem<RenderSystem>();
    return render == nullptr || !render->hasWindow();
}

// State of one ad unit, kept per format and id, so one id used for two formats has two of these.
// plugins must be set before a load can start, and loading gives way to loaded or to neither.
// Showing an interstitial or rewarded video uses up loaded, while a banner stays loaded.
struct Unit {
    bool plugins = false;
    bool loading = false;
    bool loaded = false;
    bool bannerShown = false;
    BannerPosition position = BannerPosition::BottomCenter;
    BannerSize size = BannerSize::Size320x50;
};

// Work for the worker thread: it changes the network's state (under the state lock) and
// returns the reports to deliver.
struct Task {
    Clock::time_point due;
    // Breaks ties between tasks due at the same moment, so they run in the order they were
    // scheduled.
    unsigned long long seq = 0;
    std::function<std::vector<AdEvent>()> work;
};

// The whole network. One per process, like the SDK it stands for; its worker thread starts
// with the first piece of work and is joined when the process ends.
class Network {
public:
    ~Network() {
        {
            // Set under the lock so the worker cannot miss it between testing stop_ and going to
            // wait. Tasks still queued are not run, but one already under way is finished before
            // join returns.
            std::lock_guard<std::mutex> hold(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    // Guards the state below and the task queue. It is not recursive, so code that runs with it
    // held, task bodies included, must not call the public functions.
    std::mutex mutex_;
    // Held while reports are handed to listeners, so Unsubscribe and Reset can wait for a
    // delivery under way. Recursive: a listener may unsubscribe itself.
    std::recursive_mutex delivery_;
    // wake_ tells the worker of new work or the end; idle_ tells waiting callers that the worker
    // has run dry or has gone to sleep until a later task.
    std::condition_variable wake_;
    std::condition_variable idle_;

    bool enabled = true;
    bool initialized = false;
    bool initializing = false;
    AdNetworkConfig config;
    std::mt19937 rng{config.seed};
    std::map<std::pair<AdFormat, std::string>, Unit> units;
    // One slot for interstitials and rewarded videos together, so only one of them is on screen at
    // a time.
    std::optional<ShownAd> showing;
    std::vector<std::pair<int, AdNetwork::Listener>> listeners;
    // Reset leaves this counter running, so an id from before a Reset cannot remove a listener
    // added after it.
    int nextListener = 1;
    unsigned long long generation = 0;  // bumped by Reset and SetEnabled(false): older work is void

    // Caller holds mutex_; main thread only.
    void Schedule(float delaySeconds, std::function<std::vector<AdEvent>()> work) {
        if (Lockstep()) delaySeconds = 0;
        auto delay = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::max(0.0f, delaySeconds)));
        tasks_.push_back({Clock::now() + delay, nextSeq_++, std::move(work)});
        // Earliest first. A report scheduled now goes ahead of a load due in two seconds, and
        // reports made one after another keep their order through seq.
        std::stable_sort(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        // The new thread first waits for mutex_, which the caller still holds, so it sees a
        // complete queue.
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
        // Needed even when the worker is already waiting for a task, because the new one may be
        // due sooner.
        wake_.notify_all();
    }
    // Even an outcome known at once goes through the queue. No listener therefore runs inside the
    // call that caused the event, where mutex_ is held.
    void Report(AdEvent event) {
        Schedule(0, [event = std::move(event)] { return std::vector<AdEvent>{event}; });
    }
    // The draw is at least 0, so a fillRate of 0 never fills; 0.25 fills about one request in
    // four.
    bool Fills() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng) < config.fillRate; }

    // Caller holds mutex_.
    void DropWork() {
        // Clearing the queue stops tasks that have not started; the new generation stops events of
        // a task that has already run but is still being delivered.
        ++generation;
        tasks_.clear();
    }

    void WaitIdle(std::unique_lock<std::mutex>& lock) {
        // Waits for tasks due later as well, and for the delivery under way. Work that listeners
        // add during that delivery is waited for too. A listener must not wait here itself, since
        // busy_ stays set until it returns.
        idle_.wait(lock, [&] { return tasks_.empty() && !busy_; });
    }
    void WaitUntilSleeping(std::unique_lock<std::mutex>& lock) {
        // Needs a task scheduled for later: with an empty queue the worker waits without setting
        // sleeping_.
        idle_.wait(lock, [&] { return sleeping_; });
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            if (tasks_.empty()) {
                idle_.notify_all();
                wake_.wait(lock);
                continue;
            }
            // A copy: the wait gives up the lock, and a Schedule meanwhile may move the tasks.
            const Clock::time_point due = tasks_.front().due;
            if (Clock::now() < due) {
                sleeping_ = true;
                idle_.notify_all();
                wake_.wait_until(lock, due);
                sleeping_ = false;
                // Back to the top after any wake-up, because the worker may have been stopped, the
                // queue cleared or an earlier task put in front.
                continue;
            }
            Task task = std::move(tasks_.front());
            tasks_.erase(tasks_.begin());
            busy_ = true;
            // Read under the same lock as the work runs, so a Reset that comes in after the unlock
            // is noticed by Deliver.
            unsigned long long gen = generation;
            std::vector<AdEvent> events = task.work();
            // Listeners must run without mutex_, or one that requests the next ad would block on
            // it. busy_ stays set meanwhile, so WaitIdle does not return early.
            lock.unlock();
            Deliver(events, gen);
            lock.lock();
            busy_ = false;
        }
        idle_.notify_all();
    }

    void Deliver(const std::vector<AdEvent>& events, unsigned long long gen) {
        // Taken while mutex_ is free, the same order as in Unsubscribe, Reset and SetEnabled; the
        // opposite order could deadlock with them.
        std::lock_guard<std::recursive_mutex> delivering(delivery_);
        for (const AdEvent& event : events) {
            std::vector<AdNetwork::Listener> targets;
            {
                std::lock_guard<std::mutex> hold(mutex_);
                // Tested again for each event, so when a listener calls Reset the remaining events
                // are dropped.
                if (gen != generation) return;
                // Works on a copy because a listener may subscribe or unsubscribe while the loop
                // runs; one added during an event first hears the next event.
                for (const auto& [id, listener] : listeners) targets.push_back(listener);
            }
            for (const auto& listener : targets) listener(event);
        }
    }

    std::vector<Task> tasks_;
    unsigned long long nextSeq_ = 1;
    bool busy_ = false;
    bool sleeping_ = false;  // waiting for a task that is not due yet
    bool stop_ = false;
    std::thread worker_;
};

Network& Net() {
    static Network network;
    return network;
}

AdEvent Event(AdEventKind kind, const std::string& id, std::string error = {}) {
    AdEvent e;
    e.kind = kind;
    e.adUnitId = id;
    e.error = std::move(error);
    return e;
}

// Starts a load of one unit. Caller holds the lock.
void Load(Network& n, AdFormat format, const std::string& id, AdEventKind loaded, AdEventKind failed) {
    // Before initialisation a request is dropped without any event.
    if (!n.initialized) return;
    if (!IsValidAdUnitId(id)) {
        n.Report(Event(failed, id, "invalid ad unit id"));
        return;
    }
    Unit& unit = n.units[{format, id}];
    if (!unit.plugins) {
        n.Report(Event(failed, id, "no adapter loaded for this ad unit"));
        return;
    }
    // A second request during a load adds nothing: both are answered by the one event that load
    // ends with.
    if (unit.loading) return;
    // Already loaded: the success is reported again without a new draw or delay.
    if (unit.loaded) {
        n.Report(Event(loaded, id));
        return;
    }
    unit.loading = true;
    // Drawn now, not in the task, so the outcome depends on the order of the requests and not on
    // when the worker gets to them.
    bool fills = n.Fills();
    n.Schedule(n.config.loadSeconds, [&n, format, id, fills, loaded, failed] {
        // Looked up again by key, so the task does not hold a reference into the map across the
        // delay.
        Unit& u = n.units[{format, id}];
        u.loading = false;
        u.loaded = fills;
        AdEvent e = Event(fills ? loaded : failed, id, fills ? "" : "no fill");
        if (fills && format == AdFormat::Banner) {
            u.bannerShown = true;  // a loaded banner shows itself
            e.bannerHeight = u.size == BannerSize::Size300x250  ? 250.0f
                             : u.size == BannerSize::Size728x90 ? 90.0f
                                                                : 50.0f;
        }
        return std::vector<AdEvent>{e};
    });
}

void LoadPlugins(AdFormat format, const std::vector<std::string>& ids) {
    Network& n = Net();
    std::lock_guard<std::mutex> hold(n.mutex_);
    // Plugins asked for before initialisation are not remembered. Invalid ids are skipped here;
    // the later request is what reports them.
    if (!n.initialized) return;
    for (const std::string& id : ids)
        if (IsValidAdUnitId(id)) n.units[{format, id}].plugins = true;
}

// Ends the ad on screen. Caller holds the lock.
void Finish(Network& n, bool watched) {
    if (!n.showing) return;
    // Moved out before the slot is cleared, as the events below still need the id. Clearing it
    // here lets the next ad be shown at once, before the worker has delivered these events.
    ShownAd ad = std::move(*n.showing);
    n.showing.reset();
    if (ad.format == AdFormat::Interstitial) {
        n.Report(Event(AdEventKind::InterstitialDismissed, ad.adUnitId));
        return;
    }
    AdEvent reward = Event(AdEventKind::RewardedVideoReceivedReward, ad.adUnitId);
    reward.rewardLabel = "reward";
    reward.rewardAmount = 1;
    AdEvent closed = Event(AdEventKind::RewardedVideoClosed, ad.adUnitId);
    // Closing early gives only the closed event. A video watched to the end gives both, in the
    // order the configuration asks for, which the queue keeps.
    if (!watched) {
        n.Report(closed);
    } else if (n.config.rewardBeforeClose) {
        n.Report(reward);
        n.Report(closed);
    } else {
        n.Report(closed);
        n.Report(reward);
    }
}

// The frame clock has to run for an ad on screen to end, and the window shows what is on
// screen. Main thread only.
void EnsurePlayback() {
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Current();
    engine.GetSystem<AdPlayback>();
    // The barrier takes mutex_ through WaitIdle, so callers of EnsurePlayback do not hold that
    // lock.
    engine.GetSystem<MainThreadDispatch>().SetBarrier("ads", [] {
        if (Lockstep()) AdNetwork::WaitIdle();
    });
}

}  // namespace

// Accepts exactly 32 hexadecimal digits in either case. The cast matters because isxdigit is
// undefined for negative char values.
bool IsValidAdUnitId(std::string_view id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

void AdNetwork::SetEnabled(bool enabled) {
    Network& n = Net();
    // Waits for a delivery on the worker to end, so no event from before the switch-off arrives
    // after this returns.
    std::lock_guard<std::recursive_mutex> delivering(n.delivery_);
    std::lock_guard<std::mutex> hold(n.mutex_);
    n.enabled = enabled;
    // Listeners and configuration survive, but the units are gone: after switching on again,
    // InitializeSdk and the plugin loads have to be repeated.
    if (!enabled) {
        n.DropWork();
        n.initialized = false;
        n.initializing = false;
        n.units.clear();
        n.showing.reset();
    }
}

bool AdNetwork::IsEnabled() {
    std::lock_guard<std::mutex> hold(Net().mutex_);
    return Net().enabled;
}

void AdNetwork::Configure(const AdNetworkConfig& config) {
    Network& n = Net();
    std::lock_guard<std::mutex> hold(n.mutex_);
    // Reseeding only on a new seed lets a change of fillRate or timings go in without restarting
    // the random sequence.
    bool reseed = config.seed != n.config.seed;
    n.config = config;
    n.config.fillRate = std::clamp(config.fillRate, 0.0f, 1.0f);
    if (reseed) n.rng.seed(config.seed);
}

AdNetworkConfig AdNetwork::config() {
    std::lock_guard<std::mutex> hold(Net().mutex_);
    return Net().config;
}

int AdNetwork::Subscribe(Listener listener) {
    Network& n = Net();
    std::lock_guard<std::mutex> hold(n.mutex_);
    int id = n.nextListener++;
    n.listeners.emplace_back(id, std::move(listener));
    return id;
}

void AdNetwork::Unsubscribe(int id) {
    Network& n = Net();
    // Once this returns to a thread other than the worker, the listener is not running and will
    // not be called again, so what it refers to can be destroyed.
    std::lock_guard<std::recursive_mutex> delivering(n.delivery_);
    std::lock_guard<std::mutex> hold(n.mutex_);
    std::erase_if(n.listeners, [id](const auto& entry) { return entry.first == id; });
}

void AdNetwork::InitializeSdk(const std::string& anyAdUnitId) {
    EnsurePlayback();
    Network& n = Net();
    std::lock_guard<std::mutex> hold(n.mutex_);
    if (!n.enabled) {
        Debug::Log("ads: the network is switched off; not initialised");
        return;
    }
    // A repeated call still gets its event, now with its own id and no delay. A call while
    // initialisation is running gets none; the event then carries the id of the first call.
    if (n.initialized) {
        n.Report(Event(AdEventKind::SdkInitialized, anyAdUnitId));
        return;
    }
    if (n.initializing) return;
    n.initializing = true;
    n.Schedule(n.config.initSeconds, [&n, anyAdUnitId] {
        n.initializing = false;
        n.initialized = true;
        return std::vector<AdEvent>{Event(AdEventKind::SdkInitialized, anyAdUnitId)};
    });
}

bool AdNetwork::IsSdkInitialized() {
    std::lock_guard<std::mutex> hold(Net().mutex_);
    return Net().initialized;
}

void AdNetwork::LoadBannerPluginsForAdUnits(const std::vector<std::string>& ids) {
    LoadPlugins(AdFormat::Banner, ids);
}
void AdNetwork::LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& ids) {
    LoadPlugins(AdFormat::Interstitial, ids);
}
void AdNetwork::LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& ids) {
    LoadPlugins(AdFormat::RewardedVideo, ids);
}

void AdNetwork::RequestBanner(const std::string& adUnitId, BannerPosition position, BannerSize size,
                              const std::string& /*keywords*/, const std::string& /*userDataKeywords*/) {
    EnsurePlayback();
    Network& n = Net();
    std::lock_guard<std::mutex> hold(n.mutex_);
    if (!n.initialized) return;
    // Stored before Load, so a request for a banner that is loading or loaded still moves or
    // resizes it. An invalid id gets no unit; Load reports the failure.
    if (IsValidAdUnitId(adUnitId)) {
        Unit& unit = n.units[{AdFormat::Banner, adUnitId}];
        unit.position = position;
        unit.size = size;
    }
    Load(n, AdFormat::Banner, adUnitId, AdEventKind::BannerLoaded, AdEventKind::BannerFailed);
}

void AdNetwork::ShowBanner(const std::string& adUnitId, bool shown) {
    EnsurePlayback();
    Network& n = Net();
    std::lock_guard<std::mutex> hold(n.mutex_);
    if (!n.initialized) return;
    auto it = n.units.find({AdFormat::Banner, adUnitId});
    // Showing or hiding before the load has finished has no effect, and the banner then appears by
    // itself when loaded.
    if (it == n.units.end() || !it->second.loaded) return;
    it->second.bannerShown = shown;
}

void AdNetwork::RequestInterstitialAd(const std::string& adUnitId, const std::string& /*keywords*/,
                                      const std::string& /*userDataKeywords*/) {
    Network& n = Net();
    std::lock_guard<std::mutex> hold(n.mutex_);
    Load(n, AdFormat::Interstitial, adUnitId, AdEventKind::InterstitialLoaded,
         AdEventKind::InterstitialFailed);
}

bool AdNetwork::IsInterstitialReady(const std::string& adUnitId) {
    Network& n = Net();
    std::lock_guard<std::mutex> hold(n.mutex_);
    auto it = n.units.find({AdFormat::Interstitial, adUnitId});
    return n.initialized && it != n.units.end() && it->second.loaded;
}

void AdNetwork::ShowInterstitialAd(const std::string& adUnitId) {
    Network& n = Net();
    {
        std::lock_guard<std::mutex> hold(n.mutex_);
        if (!n.initialized) return;
        auto it = n.units.find({AdFormat::Interstitial, adUnitId});
        // If another ad is on screen the unit stays loaded and can be shown later. Nothing is
        // reported to listeners in either case.
        if (it == n.units.end() || !it->second.loaded || n.showing) {
            Debug::Log("ads: no interstitial to show");
            return;
        }
        // One load pays for one showing; the next needs a new request.
        it->second.loaded = false;
        n.showing = ShownAd{AdFormat::Interstitial, adUnitId, 0.0f, n.config.interstitialSeconds};
        n.Report(Event(AdEventKind::InterstitialShown, adUnitId));
        n.Report(Event(AdEventKind::ImpressionTracked, adUnitId));
    }
    EnsurePlayback();
}

void AdNetwork::RequestRewardedVideo(const std::string& adUnitId, const RewardedVideoRequest& /*request*/) {
    Network& n = Net();
    std::lock_guard<std::mutex> hold(n.mutex_);
    Load(n, AdFormat::RewardedVideo, adUnitId, AdEventKind::RewardedVideoLoaded,
         AdEventKind::RewardedVideoFailed);
}

bool AdNetwork::HasRewardedVideo(const std::string& adUnitId) {
    Network& n = Net();
    std::lock_guard<std::mutex> hold(n.mutex_);
    auto it = n.units.find({AdFormat::RewardedVideo, adUnitId});
    return n.initialized && it != n.units.end() && it->second.loaded;
}

void AdNetwork::ShowRewardedVideo(const std::string& adUnitId, const std::string& /*customData*/) {
    Network& n = Net();
    {
        std::lock_guard<std::mutex> hold(n.mutex_);
        if (!n.initialized) return;
        auto it = n.units.find({AdFormat::RewardedVideo, adUnitId});
        // Unlike an interstitial, a video that cannot play is reported as an event, both here and
        // when the screen is taken.
        if (it == n.units.end() || !it->second.loaded) {
            n.Report(Event(AdEventKind::RewardedVideoFailedToPlay, adUnitId, "no video ready"));
            return;
        }
        if (n.showing) {
            n.Report(Event(AdEventKind::RewardedVideoFailedToPlay, adUnitId, "another ad is on screen"));
            return;
        }
        it->second.loaded = false;
        // Elapsed time starts at 0 and the length is copied now, so a later Configure does not
        // alter an ad already on screen.
        n.showing = ShownAd{AdFormat::RewardedVideo, adUnitId, 0.0f, n.config.rewardedVideoSeconds};
        n.Report(Event(AdEventKind::RewardedVideoShown, adUnitId));
        n.Report(Event(AdEventKind::ImpressionTracked, adUnitId));
    }
    EnsurePlayback();
}

std::optional<AdNetwork::VisibleBanner> AdNetwork::ShownBanner() {
    Network& n = Net();
    std::lock_guard<std::mutex> hold(n.mutex_);
    if (!n.initialized) return std::nullopt;
    // The map is ordered by format and id, so with several banners visible the one with the
    // smallest id is returned.
    for (const auto& [key, unit] : n.units)
        if (key.first == AdFormat::Banner && unit.loaded && unit.bannerShown)
            return VisibleBanner{key.second, unit.position, unit.size};
    return std::nullopt;
}

std::optional<ShownAd> AdNetwork::Showing() {
    std::lock_guard<std::mutex> hold(Net().mutex_);
    return Net().showing;
}

void AdNetwork::AdvanceShowing(float seconds) {
    Network& n = Net();
    std::lock_guard<std::mutex> hold(n.mutex_);
    if (!n.showing) return;
    // Negative steps count as 0. With a duration of 5, steps of 3 and 3 reach 6, and the second
    // one ends the ad as watched.
    n.showing->elapsed += std::max(0.0f, seconds);
    if (n.showing->elapsed >= n.showing->duration) Finish(n, true);
}

void AdNetwork::CloseShowing() {
    Network& n = Net();
    std::lock_guard<std::mutex> hold(n.mutex_);
    if (!n.showing) return;
    // Closing a 30 second video after 12 seconds counts as not watched, so no reward is reported.
    Finish(n, n.showing->elapsed >= n.showing->duration);
}

void AdNetwork::WaitIdle() {
    Network& n = Net();
    std::unique_lock<std::mutex> lock(n.mutex_);
    n.WaitIdle(lock);
}

void AdNetwork::WaitUntilWorkerSleeps() {
    Network& n = Net();
    std::unique_lock<std::mutex> lock(n.mutex_);
    n.WaitUntilSleeping(lock);
}

void AdNetwork::Reset() {
    Network& n = Net();
    std::lock_guard<std::recursive_mutex> delivering(n.delivery_);
    std::lock_guard<std::mutex> hold(n.mutex_);
    // Bumps the generation instead of zeroing it, so work from before the reset cannot match a
    // later one. The worker thread keeps running.
    n.DropWork();
    n.enabled = true;
    n.initialized = false;
    n.initializing = false;
    n.config = AdNetworkConfig{};
    // Restarts the random sequence, so the same requests after a Reset draw the same fills.
    n.rng.seed(n.config.seed);
    n.units.clear();
    n.showing.reset();
    n.listeners.clear();
}

}  // namespace ko
