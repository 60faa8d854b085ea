#pragma once
// Per-mode match length (seconds) and lobby size. The fields are writable so a test or a
// balancing run can shorten a match; the game itself only reads them.
#include <cstdint>

#include "core/game_mode.h"

class GameModeDefine {
public:
    static inline float Mode_Default_TimeCount = 60;
    static inline std::int32_t Mode_Default_MaxPlayerCount = 30;

    static inline float Mode1_CandyChallenge_TimeCount = 60;
    static inline std::int32_t Mode1_CandyChallenge_MaxPlayerCount = 30;
    static inline float Mode2_CrossRoad_TimeCount = 45;
    static inline std::int32_t Mode2_CrossRoad_MaxPlayerCount = 30;
    static inline float Mode3_CrossBridge_TimeCount = 60;
    static inline std::int32_t Mode3_CrossBridge_MaxPlayerCount = 30;
    static inline float Mode4_TugWar_TimeCount = 60;
    static inline std::int32_t Mode4_TugWar_MaxPlayerCount = 30;
    static inline float Mode5_MarbleGame_TimeCount = 60;
    static inline std::int32_t Mode5_MarbleGame_MaxPlayerCount = 20;
    static inline float Mode6_CardGame_TimeCount = 60;
    static inline std::int32_t Mode6_CardGame_MaxPlayerCount = 20;
    static inline float Mode7_MarbleWall_TimeCount = 60;
    static inline std::int32_t Mode7_MarbleWall_MaxPlayerCount = 20;
    static inline float Mode8_GuessOrder_TimeCount = 60;
    static inline std::int32_t Mode8_GuessOrder_MaxPlayerCount = 20;
    static inline float Mode9_SecretMessage_TimeCount = 60;
    static inline std::int32_t Mode9_SecretMessage_MaxPlayerCount = 20;
    static inline float Mode10_BossFight_TimeCount = 60;
    static inline std::int32_t Mode10_BossFight_MaxPlayerCount = 20;
    static inline float Mode11_GuessMarble_TimeCount = 60;
    static inline std::int32_t Mode11_GuessMarble_MaxPlayerCount = 20;
    static inline float Mode12_TextOrDie_TimeCount = 60;
    static inline std::int32_t Mode12_TextOrDie_MaxPlayerCount = 20;

    // The mode's fields; any value outside 1..12 gets the default pair.
    static float TimeCount(GameMode mode);
    static std::int32_t MaxPlayerCount(GameMode mode);
};
