#include "core/mode_table.h"

#include <algorithm>

#include "core/game_mode_define.h"

namespace {

using D = GameModeDefine;
using C = ko::Color;

std::vector<ModeRow> GameRows() {
    std::vector<ModeRow> rows;
    auto row = [&rows](GameMode mode, const char* key, const char* scene, int page, float* time,
                       std::int32_t* players, ModeHud hud, ModeTheme theme, ModeSimulationRule sim) {
        rows.push_back(ModeRow{mode, key, scene, page, time, players, std::move(hud), theme, sim, {}, {}});
    };
    const ModeSimulationRule plain{ModeSimulation::Base, 0.1f, 0.01f, 0.1f, false};
    row(GameMode::CandyChallenge, "CandyChallenge", "Mode1_CandyChllenge", 2,
        &D::Mode1_CandyChallenge_TimeCount, &D::Mode1_CandyChallenge_MaxPlayerCount,
        ModeHud{false, false, false, "", true, false, false}, {C::Hex(0xF4A340), C::Hex(0xFF7FB0)},
        {ModeSimulation::Candy, 0.1f, 0.01f, 0.1f, false});
    row(GameMode::CrossRoad, "CrossRoad", "Mode2_CrossRoad", 2, &D::Mode2_CrossRoad_TimeCount,
        &D::Mode2_CrossRoad_MaxPlayerCount, ModeHud{true, false, false, "Mode_Tips_1", false, false, false},
        {C::Hex(0x3BCB6B), C::Hex(0xF2564B)}, {ModeSimulation::CrossRoad, 0.1f, 0.15f, 0.35f, false});
    row(GameMode::CrossBridge, "CrossBridge", "Mode3_CrossBridge", 2, &D::Mode3_CrossBridge_TimeCount,
        &D::Mode3_CrossBridge_MaxPlayerCount,
        ModeHud{false, false, false, "Mode_Tips_3", false, false, false},
        {C::Hex(0x4FC3F7), C::Hex(0xB3E5FC)}, {ModeSimulation::CrossBridge, 0.1f, 0.01f, 0.1f, false});
    row(GameMode::TugWar, "TugWar", "Mode4_TugWar", 2, &D::Mode4_TugWar_TimeCount,
        &D::Mode4_TugWar_MaxPlayerCount, ModeHud{false, false, true, "Mode_Tips_4", false, true, true},
        {C::Hex(0xFF8A3D), C::Hex(0x4DA3FF)}, {ModeSimulation::TugWar, 0.1f, 0.01f, 0.1f, true});
    row(GameMode::MarbleGame, "MarbleGame", "Mode5_MarbleGame", 3, &D::Mode5_MarbleGame_TimeCount,
        &D::Mode5_MarbleGame_MaxPlayerCount, ModeHud{false, false, false, "", false, false, false},
        {C::Hex(0x9B6BFF), C::Hex(0xFFD23F)}, {ModeSimulation::MarbleGame, 0.1f, 0.9f, 0.99f, false});
    row(GameMode::CardGame, "CardGame", "Mode6_CardGame", 3, &D::Mode6_CardGame_TimeCount,
        &D::Mode6_CardGame_MaxPlayerCount, ModeHud{false, true, false, "", false, false, false},
        {C::Hex(0x2EC4B6), C::Hex(0xFF6B6B)}, {ModeSimulation::CardGame, 0.1f, 0.8f, 0.98f, false});
    row(GameMode::MarbleWall, "MarbleWall", "Mode7_MarbleWall", 3, &D::Mode7_MarbleWall_TimeCount,
        &D::Mode7_MarbleWall_MaxPlayerCount, ModeHud{false, false, false, "", false, false, false},
        {C::Hex(0x6C7BFF), C::Hex(0xFFB347)}, {ModeSimulation::MarbleWall, 0.1f, 0.8f, 0.98f, false});
    row(GameMode::GuessOrder, "GuessOrder", "Mode8_GuessOrder", 3, &D::Mode8_GuessOrder_TimeCount,
        &D::Mode8_GuessOrder_MaxPlayerCount, ModeHud{false, true, false, "Mode_Tips_8", false, false, false},
        {C::Hex(0xFF5CA8), C::Hex(0x7CE0FF)}, {ModeSimulation::Base, 0.1f, 0.5f, 0.9f, false});
    row(GameMode::SeccretMessage, "SeccretMessage", "Mode9_SecretMessage", 4,
        &D::Mode9_SecretMessage_TimeCount, &D::Mode9_SecretMessage_MaxPlayerCount,
        ModeHud{false, false, false, "Mode_Tips_9", false, false, false},
        {C::Hex(0xFFC940), C::Hex(0x8E7CFF)}, {ModeSimulation::Base, 0.05f, 0.01f, 0.1f, false});
    row(GameMode::BossFight, "BossFight", "Mode10_BossFight", 4, &D::Mode10_BossFight_TimeCount,
        &D::Mode10_BossFight_MaxPlayerCount, ModeHud{false, true, false, "", false, true, false},
        {C::Hex(0xFF4D4D), C::Hex(0xFFC940)}, {ModeSimulation::Base, 0.15f, 0.01f, 0.1f, false});
    // No stage exists for this one; the row keeps its persisted keys and lobby size.
    row(GameMode::GuessMarble, "GuessMarble", "", 0, &D::Mode11_GuessMarble_TimeCount,
        &D::Mode11_GuessMarble_MaxPlayerCount,
        ModeHud{false, false, false, "Mode_Tips_1", false, false, false}, {}, plain);
    // The quiz has no place on the home or in the seasons; only --mode reaches it.
    // The quiz decides its contestants question by question; the simulator's check waits
    // until after the round (the whole field at 95 % of the time) for any left over.
    row(GameMode::TextOrDie, "TextOrDie", "Mode12_TextOrDie", 0, &D::Mode12_TextOrDie_TimeCount,
        &D::Mode12_TextOrDie_MaxPlayerCount,
        ModeHud{false, false, false, "Mode_Tips_12", false, false, false}, {},
        {ModeSimulation::Base, 1.0f, 0.01f, 0.1f, false});
    return rows;
}

// The one registry of modes: built on first use, so a mode folder's start-up registration
// never runs before it exists.
std::vector<ModeRow>& Rows() {
    static std::vector<ModeRow> rows = GameRows();
    return rows;
}

}  // namespace

const std::vector<ModeRow>& ModeTable::All() {
    return Rows();
}

const ModeRow* ModeTable::Find(GameMode mode) {
    for (const ModeRow& row : Rows())
        if (row.mode == mode) return &row;
    return nullptr;
}

const ModeRow* ModeTable::FindScene(std::string_view sceneName) {
    if (sceneName.empty()) return nullptr;
    for (const ModeRow& row : Rows())
        if (row.sceneName == sceneName) return &row;
    return nullptr;
}

std::string ModeTable::SceneName(GameMode mode) {
    const ModeRow* row = Find(mode);
    return row ? row->sceneName : std::string();
}

std::vector<GameMode> ModeTable::ModesOnPage(int page) {
    std::vector<GameMode> modes;
    for (const ModeRow& row : Rows())
        if (row.homePage == page) modes.push_back(row.mode);
    return modes;
}

bool ModeTable::Provide(GameMode mode, ModeParts parts) {
    for (ModeRow& row : Rows()) {
        if (row.mode != mode) continue;
        row.parts = std::move(parts);
        return true;
    }
    return false;
}

bool ModeTable::ProvidePlayArea(GameMode mode, std::function<void()> mark) {
    for (ModeRow& row : Rows()) {
        if (row.mode != mode) continue;
        row.markPlayArea = std::move(mark);
        return true;
    }
    return false;
}

bool ModeTable::Add(ModeRow row) {
    std::vector<ModeRow>& rows = Rows();
    auto same = std::find_if(rows.begin(), rows.end(), [&](const ModeRow& r) { return r.mode == row.mode; });
    if (same != rows.end()) {
        *same = std::move(row);
        return true;
    }
    auto after = std::find_if(rows.begin(), rows.end(), [&](const ModeRow& r) { return r.mode > row.mode; });
    rows.insert(after, std::move(row));
    return true;
}
