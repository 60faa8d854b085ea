#pragma once
// The table of modes: what the rest of the game asks of a mode, in one place. The rows of the
// game's own modes are listed in mode_table.cpp; a mode's folder adds what only it can give
// (its scene and templates, its bot) with `ModeTable::Provide`, and a mode the game does not
// know yet (a test's) adds a whole row with `ModeTable::Add`. The shell, the season, the HUD
// and the command line read the table instead of switching on modes or scene names.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_mode.h"
#include "platform/engine/math.h"

namespace ko {
class GameObject;
}

// Which of the progress simulators runs a mode's simulated contestants.
enum class ModeSimulation : std::int32_t {
    None = 0,  // the match stays Running until the stage decides
    Candy = 1,
    CrossRoad = 2,
    CrossBridge = 3,
    TugWar = 4,
    MarbleGame = 5,
    CardGame = 6,
    MarbleWall = 7,
    Base = 8,  // the generic one: a share of the field fails by 95 % of the time
};

struct ModeHud {
    bool joystick = false;    // the on-screen joystick shows
    bool ownClock = false;    // the mode keeps its own time: the HUD's clock hides
    bool endsItself = false;  // the HUD's time-out does not declare the loss; the stage does
    std::string tipKey;       // the language key of the tip shown at the start; empty for none
    // The local player's progress is the stage's own reading (the candy's traced share), not
    // the simulator's record.
    bool stageProgress = false;
    // The decisive moment (a fall) plays out before the result screen comes up, on a win and on
    // a loss: the losers going over the edge, the boss going down.
    bool fallBeforeWin = false;
    bool fallBeforeLoss = false;
};

// The two colours of a mode's look: its HUD accents, its home tile.
struct ModeTheme {
    ko::Color accent = ko::Color::Hex(0x3D8BFF);
    ko::Color second = ko::Color::Hex(0x7CE0FF);
};

struct ModeSimulationRule {
    ModeSimulation kind = ModeSimulation::None;
    float baseFailShare = 0.1f;  // Base: the share of the field that fails
    float failRateLow = 0.01f;   // a contestant's fail rate, from the cleverest to the dullest
    float failRateHigh = 0.1f;
    bool teams = false;  // contestants split into two teams by id
};

// What a mode's folder provides; all are empty for a mode without a scene yet.
struct ModeParts {
    std::function<void()> registerContent;  // registers its scenes and templates with the engine
    std::function<void()> attachBot;        // adds the built-in bot to its freshly loaded scene
    // Builds its own HUD panel (ui/hud_mode_panel.h) into the match HUD's canvas; empty: the
    // shared HUD alone (the tip line).
    std::function<void(ko::GameObject& hudCanvas)> buildHudPanel = {};
};

struct ModeRow {
    GameMode mode{};
    std::string keyName;         // the member's name as persisted keys spell it ("CrossRoad")
    std::string sceneName;       // the scene that plays it
    int homePage = 0;            // the home's single-mode page (2..4) that shows its tile; 0: none
    float* timeCount = nullptr;  // GameModeDefine's fields of this mode
    std::int32_t* maxPlayerCount = nullptr;
    ModeHud hud;
    ModeTheme theme;
    ModeSimulationRule simulation;
    ModeParts parts;
    // Marks what the player must see in its scene (ui/hud_keep_clear.h); safe to call again,
    // it marks what has appeared since.
    std::function<void()> markPlayArea;

    int Number() const { return static_cast<int>(mode); }
    bool HasScene() const { return static_cast<bool>(parts.registerContent); }
    bool HasBot() const { return static_cast<bool>(parts.attachBot); }
};

class ModeTable {
public:
    // Every row, in mode number order.
    static const std::vector<ModeRow>& All();
    static const ModeRow* Find(GameMode mode);
    static const ModeRow* Find(int number) { return Find(static_cast<GameMode>(number)); }
    static const ModeRow* FindScene(std::string_view sceneName);
    // The scene of `mode`; empty when the table has no such mode.
    static std::string SceneName(GameMode mode);
    // The modes shown on a home page, in tile order.
    static std::vector<GameMode> ModesOnPage(int page);

    // A mode's folder hands over its parts; returns true so a namespace-scope constant can
    // do it at start-up. Unknown modes are ignored (and false).
    static bool Provide(GameMode mode, ModeParts parts);
    // A mode's play-area marks, kept apart from its other parts (either may come first).
    static bool ProvidePlayArea(GameMode mode, std::function<void()> mark);
    // A whole new row (or one that replaces the row of the same mode).
    static bool Add(ModeRow row);
};
