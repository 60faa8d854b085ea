#pragma once
// The table of modes: what the rest of the game asks of a mode, in one place. Each mode's folder
// adds its own row at start-up with `ModeTable::Add` (`modes/<mode>/<mode>_row.cpp`), and what
// it builds elsewhere in the folder (its scene and bot, its play area, its home picture) with the
// `Provide...` calls, in any order; a mode left out of the build has no row. The shell, the
// season, the HUD, the simulator and the command line read the table instead of switching on
// modes or scene names.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/e_game_event.h"
#include "core/game_mode.h"
#include "platform/engine/math.h"

class FakePlayerManager;  // match/: the match simulator a row's simulation runs on
namespace ko {
class GameObject;
struct Texture;
}  // namespace ko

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
    // Starts the mode's own progress simulation of the simulated contestants on the match's
    // simulator, for a round of `roundTimeCount` seconds (FakePlayerManager has the pieces
    // several modes share). Empty: the generic one, a single check per contestant at a moment
    // drawn from [baseFailShare, 1] × 95 % of the round.
    std::function<void(FakePlayerManager& simulator, float roundTimeCount)> run{};
    float baseFailShare = 0.1f;
    float failRateLow = 0.01f;  // a contestant's fail rate, from the cleverest to the dullest
    float failRateHigh = 0.1f;
    bool teams = false;  // contestants split into two teams by id
    // The simulation decides the opponents' fates, so the balance report can play it alone;
    // false where the scene's characters move their own records.
    bool decidesFates = true;
};

// One of a mode's own event ids on the bus and its name, for `ToString`. The number is an
// identity: it is never changed, and no two modes share one.
struct ModeEvent {
    Pellion::Game::Common::EGameEvent id{};
    const char* name = "";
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
    // A replay's camera may leave the player for another contestant's character: the mode's
    // camera follows the player among the others (not an overview of them all).
    bool replayFollowsOthers = false;
    ModeParts parts{};
    // Marks what the player must see in its scene (ui/hud_keep_clear.h); safe to call again,
    // it marks what has appeared since.
    std::function<void()> markPlayArea{};
    // Paints the mode's symbol over its home tile's backdrop (content/shell/mode_pictures.h);
    // empty: the bare backdrop.
    std::function<void(ko::Texture&)> paintHomeSymbol{};
    std::vector<ModeEvent> events{};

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
    // The name of one of a mode's own events; null when no row has it.
    static const char* EventName(Pellion::Game::Common::EGameEvent id);
    // The scene of `mode`; empty when the table has no such mode.
    static std::string SceneName(GameMode mode);
    // The modes shown on a home page, in tile order.
    static std::vector<GameMode> ModesOnPage(int page);

    // A mode's folder hands over its parts; returns true so a namespace-scope constant can
    // do it at start-up. They wait for the mode's row when it is not there yet.
    static bool Provide(GameMode mode, ModeParts parts);
    // A mode's play-area marks, kept apart from its other parts (either may come first).
    static bool ProvidePlayArea(GameMode mode, std::function<void()> mark);
    static bool ProvideHomeSymbol(GameMode mode, std::function<void(ko::Texture&)> paint);
    // A whole new row, in mode number order (or one that replaces the row of the same mode);
    // what was provided for its mode before it came is kept.
    static bool Add(ModeRow row);
};
