#include "core/game_mode_define.h"

namespace {

struct ModeFields {
    float* time;
    std::int32_t* players;
};

ModeFields FieldsOf(GameMode mode) {
    using D = GameModeDefine;
    switch (mode) {
        case GameMode::CandyChallenge:
            return {&D::Mode1_CandyChallenge_TimeCount, &D::Mode1_CandyChallenge_MaxPlayerCount};
        case GameMode::CrossRoad:
            return {&D::Mode2_CrossRoad_TimeCount, &D::Mode2_CrossRoad_MaxPlayerCount};
        case GameMode::CrossBridge:
            return {&D::Mode3_CrossBridge_TimeCount, &D::Mode3_CrossBridge_MaxPlayerCount};
        case GameMode::TugWar:
            return {&D::Mode4_TugWar_TimeCount, &D::Mode4_TugWar_MaxPlayerCount};
        case GameMode::MarbleGame:
            return {&D::Mode5_MarbleGame_TimeCount, &D::Mode5_MarbleGame_MaxPlayerCount};
        case GameMode::CardGame:
            return {&D::Mode6_CardGame_TimeCount, &D::Mode6_CardGame_MaxPlayerCount};
        case GameMode::MarbleWall:
            return {&D::Mode7_MarbleWall_TimeCount, &D::Mode7_MarbleWall_MaxPlayerCount};
        case GameMode::GuessOrder:
            return {&D::Mode8_GuessOrder_TimeCount, &D::Mode8_GuessOrder_MaxPlayerCount};
        case GameMode::SeccretMessage:
            return {&D::Mode9_SecretMessage_TimeCount, &D::Mode9_SecretMessage_MaxPlayerCount};
        case GameMode::BossFight:
            return {&D::Mode10_BossFight_TimeCount, &D::Mode10_BossFight_MaxPlayerCount};
        case GameMode::GuessMarble:
            return {&D::Mode11_GuessMarble_TimeCount, &D::Mode11_GuessMarble_MaxPlayerCount};
        case GameMode::TextOrDie:
            return {&D::Mode12_TextOrDie_TimeCount, &D::Mode12_TextOrDie_MaxPlayerCount};
    }
    return {&D::Mode_Default_TimeCount, &D::Mode_Default_MaxPlayerCount};
}

}  // namespace

float GameModeDefine::TimeCount(GameMode mode) {
    return *FieldsOf(mode).time;
}

std::int32_t GameModeDefine::MaxPlayerCount(GameMode mode) {
    return *FieldsOf(mode).players;
}
