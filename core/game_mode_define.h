#pragma once
// Per-mode match length (seconds) and lobby size. The fields are writable so a test or a
// balancing run can shorten a match; the game itself only reads them. Each mode's pair is
// defined (with its values) in the mode's folder, beside its row, and read through the row, so
// a mode left out of the build leaves nothing here to link; a mode the list does not name keeps
// its pair in its folder alone.
#include <cstdint>

#include "core/game_mode.h"

class GameModeDefine {
public:
    static inline float Mode_Default_TimeCount = 60;
    static inline std::int32_t Mode_Default_MaxPlayerCount = 30;

    static float Mode1_CandyChallenge_TimeCount;
    static std::int32_t Mode1_CandyChallenge_MaxPlayerCount;
    static float Mode2_CrossRoad_TimeCount;
    static std::int32_t Mode2_CrossRoad_MaxPlayerCount;
    static float Mode3_CrossBridge_TimeCount;
    static std::int32_t Mode3_CrossBridge_MaxPlayerCount;
    static float Mode4_TugWar_TimeCount;
    static std::int32_t Mode4_TugWar_MaxPlayerCount;
    static float Mode5_MarbleGame_TimeCount;
    static std::int32_t Mode5_MarbleGame_MaxPlayerCount;
    static float Mode6_CardGame_TimeCount;
    static std::int32_t Mode6_CardGame_MaxPlayerCount;
    static float Mode7_MarbleWall_TimeCount;
    static std::int32_t Mode7_MarbleWall_MaxPlayerCount;
    static float Mode8_GuessOrder_TimeCount;
    static std::int32_t Mode8_GuessOrder_MaxPlayerCount;
    static float Mode9_SecretMessage_TimeCount;
    static std::int32_t Mode9_SecretMessage_MaxPlayerCount;
    static float Mode10_BossFight_TimeCount;
    static std::int32_t Mode10_BossFight_MaxPlayerCount;
    static inline float Mode11_GuessMarble_TimeCount = 60;
    static inline std::int32_t Mode11_GuessMarble_MaxPlayerCount = 20;
    static float Mode12_TextOrDie_TimeCount;
    static std::int32_t Mode12_TextOrDie_MaxPlayerCount;

    // The mode's fields, through its row; a mode without a row gets the default pair.
    static float TimeCount(GameMode mode);
    static std::int32_t MaxPlayerCount(GameMode mode);
};
