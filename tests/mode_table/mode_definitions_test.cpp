/*
 * Checks the match length and lobby size that GameModeDefine returns for a mode. One test compares
 * the lookups with the expected pairs, including the default for numbers outside the range; the
 * other writes to each mode's fields and expects the lookups to follow. The fields are shared by
 * the whole process, so the second test puts back what it changes.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/game_mode_define.h"

namespace mode_table_test {
namespace {

// The pairs live in the modes' folders; here the whole game is linked.
TEST(GameModeDefineTest, EachModeHasItsMatchLengthAndLobbySize) {
    struct Row {
        int mode;
        float seconds;
        int players;
    };
    // Mode 2 alone is shorter, at 45 s, and lobbies drop from 30 to 20 from mode 5 on. A balance
    // change has to be repeated here.
    const Row rows[] = {
        {1, 60, 30}, {2, 45, 30},  {3, 60, 30},  {4, 60, 30},  {5, 60, 20},  {6, 60, 20},
        {7, 60, 20}, {8, 60, 20},  {9, 60, 20},  {10, 60, 20}, {11, 60, 20}, {12, 60, 20},
        {0, 60, 30}, {13, 60, 30}, {-1, 60, 30},  // outside 1..12: the default pair
    };
    for (const Row& row : rows) {
        const auto mode = static_cast<GameMode>(row.mode);
        EXPECT_EQ(GameModeDefine::TimeCount(mode), row.seconds) << "mode " << row.mode;
        EXPECT_EQ(GameModeDefine::MaxPlayerCount(mode), row.players) << "mode " << row.mode;
    }
}

// A balancing run shortens a match or shrinks a lobby through the writable fields: each
// mode's lookups read its own pair.
TEST(GameModeDefineTest, LookupsReadEachModesWritableFields) {
    using D = GameModeDefine;
    // Holds the addresses of the fields, not their values, so that the loop can write through
    // them.
    struct Row {
        GameMode mode;
        float* seconds;
        std::int32_t* players;
    };
    const Row rows[] = {
        {GameMode::CandyChallenge, &D::Mode1_CandyChallenge_TimeCount,
         &D::Mode1_CandyChallenge_MaxPlayerCount},
        {GameMode::CrossRoad, &D::Mode2_CrossRoad_TimeCount, &D::Mode2_CrossRoad_MaxPlayerCount},
        {GameMode::CrossBridge, &D::Mode3_CrossBridge_TimeCount, &D::Mode3_CrossBridge_MaxPlayerCount},
        {GameMode::TugWar, &D::Mode4_TugWar_TimeCount, &D::Mode4_TugWar_MaxPlayerCount},
        {GameMode::MarbleGame, &D::Mode5_MarbleGame_TimeCount, &D::Mode5_MarbleGame_MaxPlayerCount},
        {GameMode::CardGame, &D::Mode6_CardGame_TimeCount, &D::Mode6_CardGame_MaxPlayerCount},
        {GameMode::MarbleWall, &D::Mode7_MarbleWall_TimeCount, &D::Mode7_MarbleWall_MaxPlayerCount},
        {GameMode::GuessOrder, &D::Mode8_GuessOrder_TimeCount, &D::Mode8_GuessOrder_MaxPlayerCount},
        {GameMode::SeccretMessage, &D::Mode9_SecretMessage_TimeCount, &D::Mode9_SecretMessage_MaxPlayerCount},
        {GameMode::BossFight, &D::Mode10_BossFight_TimeCount, &D::Mode10_BossFight_MaxPlayerCount},
        {GameMode::GuessMarble, &D::Mode11_GuessMarble_TimeCount, &D::Mode11_GuessMarble_MaxPlayerCount},
        {GameMode::TextOrDie, &D::Mode12_TextOrDie_TimeCount, &D::Mode12_TextOrDie_MaxPlayerCount},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        // Saved for the restore at the end of the loop body; a pair left changed would leak into
        // tests run later in the process.
        const float seconds = *row.seconds;
        const std::int32_t players = *row.players;
        *row.seconds = 12;
        *row.players = 7;
        // 12 and 7 differ from every default, so a lookup that read another mode's fields would be
        // noticed. These stay EXPECT because a failing ASSERT would leave the test before the
        // restore.
        EXPECT_EQ(D::TimeCount(row.mode), 12);
        EXPECT_EQ(D::MaxPlayerCount(row.mode), 7);
        *row.seconds = seconds;
        *row.players = players;
    }
}

}  // namespace
}  // namespace mode_table_test
