/*
 * Checks the services around the app's start: the analytics log, the tracking request and the
 * review flow. Creating a GeneralController opens the log in the engine's data directory and
 * writes the start event, so settings and overrides must be in place before Create(). After that,
 * broadcast game events become lines, which the tests read back from disk. The analytics are
 * static and outlive an engine, so a new run inside one test needs Shutdown() first.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "progression/general_controller.h"
#include "shell_fixture.h"

namespace {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace fs = std::filesystem;

class AppServicesTest : public ShellTest {
protected:
    AppServicesTest() {
        // The process id keeps test processes running at the same time out of each other's
        // directory; remove_all then clears what an earlier process with the same id may have
        // left.
        dataDir = fs::temp_directory_path() / ("ko_shell_" + std::to_string(getpid()));
        fs::remove_all(dataDir);
        engine->settings.dataDir = dataDir;
    }
    ~AppServicesTest() override {
        // Closes the log before its directory is deleted.
        ko::Analytics::Shutdown();
        fs::remove_all(dataDir);
    }

    GeneralController& Create() {
        return ko::GameObject::Create("GeneralController").AddComponent<GeneralController>();
    }
    // Reads the file itself rather than the lines kept in memory, so it shows what was really
    // written. A missing file gives an empty list.
    std::vector<std::string> FileLines() const {
        std::ifstream in(dataDir / ko::Analytics::kFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Matches key and value with their quotes, so an event whose name merely begins with the
    // wanted one is not taken for it.
    static bool HasEvent(const std::string& line, const std::string& event) {
        return line.find("\"event\":\"" + event + "\"") != std::string::npos;
    }

    fs::path dataDir;
};

TEST_F(AppServicesTest, TheAnalyticsLogRecordsTheStartAndEachMatchOnce) {
    // Played before the controller exists, because the start event carries the count of that
    // moment.
    PlayMatches(4);
    Create();
    std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(HasEvent(lines[0], "app_start"));
    EXPECT_NE(lines[0].find("\"play_count\":4"), std::string::npos) << lines[0];

    // A decision heard twice still makes one result line.
    EventCenter::Broadcast(EGameEvent::eGameEvent_StartGame);
    EventCenter::Broadcast(EGameEvent::StageComplete, true);
    EventCenter::Broadcast(EGameEvent::StageComplete, true);
    EventCenter::Broadcast(EGameEvent::eGameEvent_StartGame);
    EventCenter::Broadcast(EGameEvent::StageComplete, false);
    lines = FileLines();
    // One start, then a start and a result for each of two matches: 1 + 2 + 2 = 5. Counting the
    // repeated StageComplete would make 6.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(HasEvent(lines[1], "match_start"));
    EXPECT_TRUE(HasEvent(lines[2], "match_result"));
    EXPECT_NE(lines[2].find("\"win\":true"), std::string::npos) << lines[2];
    EXPECT_TRUE(HasEvent(lines[3], "match_start"));
    EXPECT_NE(lines[4].find("\"win\":false"), std::string::npos) << lines[4];
    EXPECT_EQ(ko::Analytics::RecentLines(), lines);
    // The event log is the player's alone.
    EXPECT_EQ(fs::status(dataDir).permissions() & fs::perms::mask, fs::perms::owner_all);
    // The file has no execute bit, while its directory needs one for the owner to enter it.
    EXPECT_EQ(fs::status(dataDir / ko::Analytics::kFileName).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);

    // The next run appends to the same log.
    StartEngine();
    // The new engine comes with fresh settings, so the directory has to be set again before
    // Create().
    engine->settings.dataDir = dataDir;
    ko::Analytics::Shutdown();
    Create();
    // The five lines from before plus the second run's start event.
    EXPECT_EQ(FileLines().size(), 6u);
}

// Over many runs the log keeps the newest events in two files of at most the cap each.
TEST_F(AppServicesTest, TheAnalyticsLogRotatesToOneOlderFileAtItsCap) {
    const std::string filler(10'000, 'x');
    // Roughly one file's worth of events per run. Three runs therefore write about three caps into
    // room for two, and the oldest events have to go.
    const int perRun = int(ko::Analytics::kMaxFileBytes / filler.size());
    int logged = 0;
    for (int run = 0; run < 3; ++run) {  // each start picks the file's size up again
        ko::Analytics::Shutdown();
        ko::Analytics::Initialize(dataDir);
        for (int i = 0; i < perRun; ++i) ko::Analytics::LogEvent("e", {{"n", logged++}, {"pad", filler}});
    }
    const fs::path current = dataDir / ko::Analytics::kFileName,
                   older = dataDir / ko::Analytics::kOlderFileName;
    EXPECT_LE(fs::file_size(current), ko::Analytics::kMaxFileBytes);
    EXPECT_LE(fs::file_size(older), ko::Analytics::kMaxFileBytes);
    // Counts the directory's entries: the current file and the older one, with no third left by
    // the second rotation.
    EXPECT_EQ(std::distance(fs::directory_iterator(dataDir), fs::directory_iterator()), 2)
        << "one older file";
    auto numbers = [](const fs::path& file) {
        std::vector<int> n;
        std::ifstream in(file);
        // Adding 4 skips the characters of "n": and stoi stops at the comma after the number.
        for (std::string line; std::getline(in, line);)
            n.push_back(std::stoi(line.substr(line.find("\"n\":") + 4)));
        return n;
    };
    // The older file comes first, so the joined numbers run in the order of logging. They need not
    // begin at 0, but must rise by one, also across the seam between the files, and end with the
    // last event logged.
    std::vector<int> kept = numbers(older), newer = numbers(current);
    kept.insert(kept.end(), newer.begin(), newer.end());
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), logged - 1);
    for (size_t i = 1; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], kept[i - 1] + 1) << "no event lost between the files";
}

TEST_F(AppServicesTest, WithoutADataDirectoryEventsStayInMemory) {
    // Only the engine's setting is emptied; the fixture's dataDir keeps its path, so the test can
    // still look there for a file.
    engine->settings.dataDir.clear();
    Create();
    EXPECT_TRUE(ko::Analytics::LogFile().empty());
    ASSERT_EQ(ko::Analytics::RecentLines().size(), 1u);
    EXPECT_FALSE(fs::exists(dataDir / ko::Analytics::kFileName));
}

TEST_F(AppServicesTest, EventTextsAreWrittenAsValidJsonStrings) {
    struct Case {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"two\nlines\t", "\"two\\nlines\\t\""},
        {std::string("bell\x07", 5), "\"bell\\u0007\""},
        {"Größe 日本", "\"Größe 日本\""},
    };
    for (const Case& c : cases) EXPECT_EQ(ko::Analytics::JsonString(c.text), c.json) << c.text;
}

TEST_F(AppServicesTest, TrackingIsRequestedOnlyAtTheStatusThatAsksForIt) {
    struct Case {
        std::optional<int> status;
        int requests;
    };
    // Of the statuses tried only 3 leads to a request. The empty one leaves the answer to the
    // platform, which is 0 here, as the end of the test checks.
    for (Case c : {Case{std::nullopt, 0}, Case{0, 0}, Case{2, 0}, Case{3, 1}}) {
        // A new engine for each case, since a GeneralController still alive from the last one
        // would keep the new one from doing its start-up work.
        StartEngine();
        ko::TrackingAuthorization::SetStatusOverride(c.status);
        int before = ko::TrackingAuthorization::RequestCount();
        Create();
        EXPECT_EQ(ko::TrackingAuthorization::RequestCount() - before, c.requests) << c.status.value_or(-1);
    }
    // The override is static and would otherwise reach into later tests.
    ko::TrackingAuthorization::SetStatusOverride(std::nullopt);
    EXPECT_EQ(ko::TrackingAuthorization::GetStatus(), 0) << "the desktop's answer";
}

TEST_F(AppServicesTest, AReviewInformationLaunchesOneFlow) {
    ko::ReviewManager manager;
    auto request = manager.RequestReviewFlow();
    ASSERT_TRUE(request->isDone());
    ASSERT_EQ(request->error(), ko::ReviewErrorCode::NoError);
    ASSERT_TRUE(request->info());
    auto first = manager.LaunchReviewFlow(*request->info(), {});
    EXPECT_TRUE(first->isDone()) << "headless, nothing to wait for";
    EXPECT_EQ(first->error(), ko::ReviewErrorCode::NoError);
    // The same information a second time: the first launch used it up, so this one finishes at
    // once with an error and LaunchCount stays at 1.
    auto again = manager.LaunchReviewFlow(*request->info(), {});
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(again->error(), ko::ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_EQ(ko::ReviewManager::LaunchCount(), 1);
}

}  // namespace
