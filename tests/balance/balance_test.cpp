// The balance report: what it reads from a headless run, and the tables it writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance/balance_command.h"
#include "app/balance/scene_runs.h"

namespace {

namespace fs = std::filesystem;

TEST(BalanceTest, ASceneRunIsReadFromItsFeed) {
    const std::string feed =
        "[00:00.0] You joined the game\n"
        "[00:00.1] Birch joined the game\n"
        "[00:00.4] countdown: 3 2 1\n"
        "[00:00.9] Birch was eliminated\n"  // before the start: not part of the match
        "[00:03.6] go!\n"
        "[00:08.6] Jiwoo survived\n"
        "[00:09.1] Birch was eliminated\n"
        "[00:10.0] You survived\n"  // the local player is the result line's business
        "[00:12.6] Élodie Marie survived\n"
        "result: win rank 2/4\n";
    balance::SceneOutcome o = balance::ParseSceneRun(feed);
    EXPECT_TRUE(o.finished);
    EXPECT_TRUE(o.win);
    EXPECT_EQ(o.rank, 2);
    EXPECT_EQ(o.lobby, 4);
    // An ASSERT rather than an EXPECT, because the lines below index into the list. Two entries,
    // not three: the local player's "You survived" is left out.
    ASSERT_EQ(o.survivals.size(), 2u);
    // Times count from "go!" at 3.6 s, not from the start of the feed: 8.6 - 3.6 = 5.0 here, 12.6
    // - 3.6 = 9.0 for the name with a space in it, and 9.1 - 3.6 = 5.5 for the elimination.
    EXPECT_NEAR(o.survivals[0], 5.0, 1e-9);
    EXPECT_NEAR(o.survivals[1], 9.0, 1e-9);
    ASSERT_EQ(o.eliminations.size(), 1u);
    EXPECT_NEAR(o.eliminations[0], 5.5, 1e-9);

    // A match that started but has no result line is not finished.
    EXPECT_FALSE(balance::ParseSceneRun("[00:03.6] go!\nno result after 300 s\n").finished);
    EXPECT_FALSE(balance::ParseSceneRun("result: loss rank 9/30\n").win);
}

// A file that cannot be opened gives an empty string, not an error, so a caller has to check that
// a table has text before an equality means anything.
std::map<std::string, std::string> ReadAll(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const char* name : {"survival.csv", "eliminations.csv", "finishes.csv", "players.csv"}) {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        files[name] = text.str();
    }
    return files;
}

// The rows after the header, each cell unquoted.
std::vector<std::vector<std::string>> Rows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        // Starting with one empty cell and adding one per comma keeps empty cells: "a,,b" gives
        // three, and a trailing comma gives a last empty one.
        std::vector<std::string> cells(1);
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            // Has to come before the plain quote case: inside quotes a doubled quote is one
            // literal quote, so "a ""b""" in quotes reads as a "b".
            if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                cells.emplace_back();
            } else {
                cells.back() += c;
            }
        }
        rows.push_back(cells);
    }
    return rows;
}

// The rows of the modes whose opponents the simulators decide.
std::string SimulatorRows(const std::string& csv) {
    std::string out;
    for (const auto& row : Rows(csv))
        if (row.size() > 2 && row[2] == "simulator")
            for (const std::string& cell : row) out += cell + "|";
    return out;
}

class BalanceReportTest : public ::testing::Test {
protected:
    // Seed and match count are fixed, so two runs differ only in workers and scene matches. Each
    // run writes to its own folder, while summary keeps the text of the latest run only. Errors go
    // to the same stream, so a failed run prints them.
    fs::path Run(const std::string& name, int workers, int sceneMatches) {
        fs::path dir = root / name;
        BalanceOptions options;
        options.matches = 12;
        options.sceneMatches = sceneMatches;
        options.outDir = dir;
        options.seed = 5;
        options.workers = workers;
        options.executable = KNOCKOUT_EXE;
        options.assetsDir = KNOCKOUT_ASSETS_DIR;
        std::ostringstream out;
        EXPECT_EQ(RunBalanceCommand(options, out, out), 0) << out.str();
        summary = out.str();
        return dir;
    }
    void TearDown() override { fs::remove_all(root); }

    // The process id keeps test processes running side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("ko_balance_test_" + std::to_string(getpid()));
    std::string summary;
};

TEST_F(BalanceReportTest, TheTablesCoverEveryModeAndDoNotDependOnTheNumberOfWorkers) {
    auto b = ReadAll(Run("one", 1, 0));
    // Runs second so that summary, checked at the end, comes from the run that played scenes.
    auto a = ReadAll(Run("three", 3, 1));
    // Only simulator rows are compared, as the two runs ask for different numbers of scene
    // matches.
    EXPECT_EQ(SimulatorRows(a["survival.csv"]), SimulatorRows(b["survival.csv"]));
    // Two missing tables would also compare equal.
    EXPECT_FALSE(SimulatorRows(a["survival.csv"]).empty());

    std::map<int, int> matchesByMode;
    for (const auto& row : Rows(a["survival.csv"])) {
        ASSERT_EQ(row.size(), 11u);
        int mode = std::stoi(row[0]);
        matchesByMode[mode] += std::stoi(row[5]);
        long long opponents = std::stoll(row[6]);
        // Each opponent falls under exactly one of the three outcomes, so their counts add up to
        // the total.
        EXPECT_EQ(std::stoll(row[7]) + std::stoll(row[8]) + std::stoll(row[9]), opponents) << "mode " << mode;
        double rate = std::stod(row[10]);
        EXPECT_GE(rate, 0.0);
        EXPECT_LE(rate, 1.0);
    }
    // Every simulated mode played all its matches, at every level.
    for (int mode : {1, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(matchesByMode[mode], 12) << "mode " << mode;

    // The red light and quiz scenes were played by the bot and an idle player.
    std::map<std::string, int> played;
    // The key joins the first and third cells, as in "2/bot"; a pair without a row reads as 0 and
    // fails the checks below.
    for (const auto& row : Rows(a["players.csv"])) played[row[0] + "/" + row[2]] += std::stoi(row[3]);
    EXPECT_EQ(played["2/bot"], 1);
    EXPECT_EQ(played["2/idle"], 1);
    EXPECT_EQ(played["12/idle"], 1);
    EXPECT_NE(summary.find("Red Light, Green Light"), std::string::npos) << summary;
}

TEST_F(BalanceReportTest, AFolderThatCannotBeMadeIsReported) {
    BalanceOptions options;
    options.matches = 1;
    // Linux lets nobody create folders under /proc, not even root.
    options.outDir = "/proc/no/such/place";
    options.assetsDir = KNOCKOUT_ASSETS_DIR;
    std::ostringstream out, err;
    EXPECT_EQ(RunBalanceCommand(options, out, err), 1);
    EXPECT_NE(err.str().find("cannot make the folder"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

}  // namespace
