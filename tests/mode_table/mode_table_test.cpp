// The table of modes: the game's own rows, and a mode defined only in this folder that is
// found, loaded by the command line's --mode path and played to its result.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "app/game_app.h"
#include "core/mode_table.h"
#include "tests/mode_table/tap_to_win_mode.h"

namespace {

TEST(ModeTableTest, TheGameRowsHaveOneSceneEachAndFillTheHomePages) {
    std::set<std::string> scenes;
    for (const ModeRow& row : ModeTable::All()) {
        if (row.sceneName.empty()) continue;
        EXPECT_TRUE(scenes.insert(row.sceneName).second) << row.sceneName << " is listed twice";
        EXPECT_EQ(ModeTable::FindScene(row.sceneName), &row);
    }
    // The home's three mode pages show modes 1-4, 5-8 and 9-10, in number order.
    auto numbers = [](int page) {
        std::vector<int> out;
        for (GameMode m : ModeTable::ModesOnPage(page)) out.push_back(static_cast<int>(m));
        return out;
    };
    EXPECT_EQ(numbers(2), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(numbers(3), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(numbers(4), (std::vector<int>{9, 10}));
    EXPECT_EQ(ModeTable::Find(99), nullptr);
    EXPECT_EQ(ModeTable::SceneName(static_cast<GameMode>(99)), "");
    // Every row comes in number order, whichever folder added it first.
    std::vector<int> all;
    for (const ModeRow& row : ModeTable::All()) all.push_back(row.Number());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size());
    for (int mode : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        const ModeRow* row = ModeTable::Find(mode);
        ASSERT_NE(row, nullptr) << mode;
        EXPECT_EQ(row->HasScene(), mode != 11) << mode;
        EXPECT_EQ(static_cast<bool>(row->paintHomeSymbol), mode != 11) << mode << ": the shell paints 11's";
    }
}

// A mode's own event ids are identities on the one bus: no two rows, and no id the shared
// layers know, may share one.
TEST(ModeTableTest, TheModesOwnEventIdsAreUniqueAndReadByTheirNames) {
    std::set<int> ids;
    int count = 0;
    for (const ModeRow& row : ModeTable::All())
        for (const ModeEvent& event : row.events) {
            ++count;
            EXPECT_TRUE(ids.insert(static_cast<int>(event.id)).second)
                << event.name << " of mode " << row.Number();
            EXPECT_EQ(Pellion::Game::Common::ToString(event.id), event.name) << "shadowed by a shared id";
        }
    EXPECT_GT(count, 0);
}

// A folder's sources start up in no fixed order: what one of them provides before the row
// comes is kept by the row.
TEST(ModeTableTest, WhatAFolderProvidesBeforeItsRowIsKeptByTheRow) {
    constexpr auto kLate = static_cast<GameMode>(97);
    int built = 0, marked = 0;
    ModeTable::Provide(kLate, {.registerContent = [&] { ++built; }, .attachBot = {}});
    ModeTable::ProvidePlayArea(kLate, [&] { ++marked; });
    EXPECT_EQ(ModeTable::Find(kLate), nullptr) << "nothing is listed before the row comes";
    ModeRow late;
    late.mode = kLate;
    late.sceneName = "Late";
    ModeTable::Add(late);
    const ModeRow* row = ModeTable::Find(kLate);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->HasScene());
    row->parts.registerContent();
    row->markPlayArea();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(marked, 1);
    EXPECT_FALSE(row->HasBot());
    ModeTable::ProvideHomeSymbol(kLate, [](ko::Texture&) {});
    EXPECT_TRUE(static_cast<bool>(ModeTable::Find(kLate)->paintHomeSymbol)) << "after the row: at once";
}

// A static initialiser in tap_to_win_mode.cpp adds the row, so that file must be linked in or the
// lookup returns null.
TEST(ModeTableTest, AModeFromATestFolderIsFoundWithItsSceneAndBot) {
    const ModeRow* row = ModeTable::Find(tap_to_win::kMode);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->sceneName, tap_to_win::kScene);
    EXPECT_TRUE(row->HasScene());
    EXPECT_TRUE(row->HasBot());
    EXPECT_EQ(ModeTable::FindScene(tap_to_win::kScene), row);
}

struct PlayCase {
    bool autoplay;
    const char* result;
};

class ModeTablePlayTest : public ::testing::TestWithParam<PlayCase> {};

// The same path as `knockout --headless --mode 90 --seed 1 [--autoplay]`.
TEST_P(ModeTablePlayTest, TheTestModePlaysToItsResultThroughTheModePath) {
    // The process id keeps test processes running side by side out of each other's data.
    auto dir = std::filesystem::temp_directory_path() / ("ko_mode_table_" + std::to_string(::getpid()));
    Options options;
    options.headless = true;
    options.mode = static_cast<int>(tap_to_win::kMode);
    options.seed = 1;
    // With the bot, the button is tapped half a second after it shows and the match is won;
    // without it nobody taps and the match ends in a loss.
    options.autoplay = GetParam().autoplay;
    options.dataDir = dir.string();
    options.assetsDir = KNOCKOUT_ASSETS_DIR;
    std::ostringstream out;
    EXPECT_EQ(RunGame(options, out), 0);
    std::filesystem::remove_all(dir);
    std::string text = out.str();
    // The searched text ends at "rank", so the place itself is left open.
    EXPECT_NE(text.find(GetParam().result), std::string::npos) << text;
    EXPECT_EQ(text.find("no scene"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(BotAndIdle, ModeTablePlayTest,
                         ::testing::Values(PlayCase{true, "result: win rank"},
                                           PlayCase{false, "result: loss rank"}));

}  // namespace
