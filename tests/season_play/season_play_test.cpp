// A season played headless by the bot, through the same path as
// `knockout --headless --season --from-season 1 --autoplay`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"

namespace {

// Runs a whole season with the bot at a fixed seed and checks the story its printed lines tell.
// Level headers must count up from 1 with fewer contestants each time, and each must be followed
// by a result before the next header. The last line must name an outcome and a level that agree
// with the number of headers seen.
TEST(SeasonPlayTest, TheBotPlaysTheFirstSeasonLevelByLevelToItsClosingLine) {
    // The process id keeps test runs going on at the same time out of each other's saved data.
    auto dir = std::filesystem::temp_directory_path() / ("ko_season_play_" + std::to_string(getpid()));
    Options options;
    options.headless = true;
    options.season = true;
    options.fromSeason = 1;
    options.autoplay = true;
    options.seed = 1;
    options.dataDir = dir.string();
    options.assetsDir = KNOCKOUT_ASSETS_DIR;
    std::ostringstream out;
    EXPECT_EQ(RunGame(options, out), 0);
    std::filesystem::remove_all(dir);

    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());

    // Every level that started ends with its result before the next one starts, and the field
    // shrinks from level to level.
    std::regex header(R"(== season 1, level (\d)/6: \S+ \((\d+) alive\) ==)");
    // Starts above any real field, so the first level passes the shrinking check.
    int levels = 0, lastAlive = 1 << 30;
    bool open = false;
    for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_match(line, m, header)) {
            EXPECT_FALSE(open) << "a level started before the last one ended";
            EXPECT_EQ(std::stoi(m[1]), ++levels);
            EXPECT_LT(std::stoi(m[2]), lastAlive);
            lastAlive = std::stoi(m[2]);
            open = true;
        } else if (line.rfind("result: ", 0) == 0) {
            open = false;
        }
    }
    EXPECT_GE(levels, 1);
    EXPECT_FALSE(open);

    std::smatch closing;
    ASSERT_TRUE(std::regex_match(lines.back(), closing,
                                 std::regex(R"(season: (won|eliminated|stopped) at level (\d)/6)")))
        << lines.back();
    int at = std::stoi(closing[2]);
    const std::string outcome = closing[1];
    // After three headers, for example, an elimination must name level 3 and a stop level 4, while
    // a win must name level 6.
    const int expected = outcome == "won" ? 6 : outcome == "eliminated" ? levels : levels + 1;
    EXPECT_EQ(at, expected) << outcome << " (stopped: the level after the last one played has no scene)\n"
                            << out.str();
}

// After a won season the player presses Next as after any level: the save then holds the next
// season's first level, so the next run (or the next of --seasons K) plays that season, and
// every first level's feed starts with the player's arrival at 00:00.
std::vector<std::string> RunSeasons(const std::filesystem::path& dir, std::optional<int> from,
                                    std::optional<int> seasons) {
    Options options;
    options.headless = true;
    options.season = true;
    options.fromSeason = from;
    options.seasons = seasons;
    options.autoplay = true;
    options.seed = 1;
    options.dataDir = dir.string();
    options.assetsDir = KNOCKOUT_ASSETS_DIR;
    std::ostringstream out;
    EXPECT_EQ(RunGame(options, out), 0);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SeasonPlayTest, AfterAWonSeasonNextLeadsIntoTheNextSeasonInThisRunOrTheNext) {
    auto dir = std::filesystem::temp_directory_path() / ("ko_seasons_" + std::to_string(getpid()));
    std::vector<std::string> lines = RunSeasons(dir, 1, 2);
    std::vector<std::string> closings;
    bool secondSeason = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("season: ", 0) == 0) closings.push_back(lines[i]);
        if (lines[i].rfind("== season 2, level 1/6", 0) == 0) secondSeason = true;
        if (lines[i].rfind("== season ", 0) == 0 && lines[i].find("level 1/6") != std::string::npos) {
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[i + 1], "[00:00.0] You joined the game") << lines[i];
        }
    }
    ASSERT_EQ(closings.size(), 2u) << "one line per season played";
    EXPECT_EQ(closings[0], "season: won at level 6/6");
    EXPECT_TRUE(secondSeason);
    std::filesystem::remove_all(dir);

    // One won season, then a second run on the same data: it plays season 2.
    lines = RunSeasons(dir, 1, std::nullopt);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "season: won at level 6/6");
    lines = RunSeasons(dir, std::nullopt, std::nullopt);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("== season 2, level 1/6", 0), 0u) << lines.front();
    std::filesystem::remove_all(dir);
}

}  // namespace
