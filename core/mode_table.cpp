#include "core/mode_table.h"

#include <algorithm>
#include <utility>

#include "core/game_mode_define.h"

namespace {

using D = GameModeDefine;

// The rows of the modes that have no folder. Every other row comes from its mode's folder.
std::vector<ModeRow> RowsWithoutAFolder() {
    std::vector<ModeRow> rows;
    // No stage exists for this one; the row keeps its persisted keys and lobby size.
    rows.push_back(ModeRow{
        .mode = GameMode::GuessMarble,
        .keyName = "GuessMarble",
        .sceneName = "",
        .homePage = 0,
        .timeCount = &D::Mode11_GuessMarble_TimeCount,
        .maxPlayerCount = &D::Mode11_GuessMarble_MaxPlayerCount,
        .hud = ModeHud{false, false, false, "Mode_Tips_1", false, false, false},
        .theme = {},
        .simulation = {},
    });
    return rows;
}

// What a folder provided for a mode whose row had not come yet (start-up order across sources
// is not fixed).
using Amendment = std::function<void(ModeRow&)>;

struct Registry {
    std::vector<ModeRow> rows = RowsWithoutAFolder();
    std::vector<std::pair<GameMode, Amendment>> waiting;
};

// The one registry of modes: built on first use, so a mode folder's start-up registration
// never runs before it exists.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::vector<ModeRow>& Rows() {
    return TheRegistry().rows;
}

bool Amend(GameMode mode, Amendment amend) {
    for (ModeRow& row : Rows()) {
        if (row.mode != mode) continue;
        amend(row);
        return true;
    }
    TheRegistry().waiting.emplace_back(mode, std::move(amend));
    return true;
}

}  // namespace

const std::vector<ModeRow>& ModeTable::All() {
    return Rows();
}

// The pointer leads into the shared vector. Provide changes a row in place and leaves it valid,
// but Add may shift or reallocate the rows, so do not keep it across an Add.
const ModeRow* ModeTable::Find(GameMode mode) {
    for (const ModeRow& row : Rows())
        if (row.mode == mode) return &row;
    return nullptr;
}

const ModeRow* ModeTable::FindScene(std::string_view sceneName) {
    // A mode without a stage has an empty scene name, so an empty query would otherwise match the
    // GuessMarble row.
    if (sceneName.empty()) return nullptr;
    for (const ModeRow& row : Rows())
        if (row.sceneName == sceneName) return &row;
    return nullptr;
}

const char* ModeTable::EventName(Pellion::Game::Common::EGameEvent id) {
    for (const ModeRow& row : Rows())
        for (const ModeEvent& event : row.events)
            if (event.id == id) return event.name;
    return nullptr;
}

std::string ModeTable::SceneName(GameMode mode) {
    const ModeRow* row = Find(mode);
    return row ? row->sceneName : std::string();
}

// Tile order is row order: with the rows listed above, page 2 gives modes 1 to 4. Page 0 gives the
// modes that have no tile, not an empty list.
std::vector<GameMode> ModeTable::ModesOnPage(int page) {
    std::vector<GameMode> modes;
    for (const ModeRow& row : Rows())
        if (row.homePage == page) modes.push_back(row.mode);
    return modes;
}

bool ModeTable::Provide(GameMode mode, ModeParts parts) {
    return Amend(mode, [parts = std::move(parts)](ModeRow& row) { row.parts = parts; });
}

bool ModeTable::ProvidePlayArea(GameMode mode, std::function<void()> mark) {
    return Amend(mode, [mark = std::move(mark)](ModeRow& row) { row.markPlayArea = mark; });
}

bool ModeTable::ProvideHomeSymbol(GameMode mode, std::function<void(ko::Texture&)> paint) {
    return Amend(mode, [paint = std::move(paint)](ModeRow& row) { row.paintHomeSymbol = paint; });
}

bool ModeTable::Add(ModeRow row) {
    Registry& registry = TheRegistry();
    std::vector<ModeRow>& rows = registry.rows;
    auto waiting = std::stable_partition(registry.waiting.begin(), registry.waiting.end(),
                                         [&](const auto& w) { return w.first != row.mode; });
    for (auto w = waiting; w != registry.waiting.end(); ++w) w->second(row);
    registry.waiting.erase(waiting, registry.waiting.end());

    auto same = std::find_if(rows.begin(), rows.end(), [&](const ModeRow& r) { return r.mode == row.mode; });
    if (same != rows.end()) {
        *same = std::move(row);
        return true;
    }
    auto after = std::find_if(rows.begin(), rows.end(), [&](const ModeRow& r) { return r.mode > row.mode; });
    rows.insert(after, std::move(row));
    return true;
}
