// The marble toss's entry in the table of modes: its scene and templates, its bot, its HUD panel.
#include "core/mode_table.h"
#include "modes/marble_kit/marble_panel.h"
#include "modes/marble_kit/marbles_autoplay.h"
#include "modes/marbles/marble_game_stage_manager.h"
#include "modes/marbles/marbles_content.h"

namespace {

// The bot aims at the hole and wants the marble to die in it.
std::optional<MarblesAutoplay::Aim> HoleAim(const MarbleStageBase& /*stage*/) {
    auto* stage = MarbleGameStageManager::instance;
    if (!stage || !stage->centerHole) return std::nullopt;
    return MarblesAutoplay::Aim{stage->centerHole->transform().position(), 0.1f};
}

const bool kRegistered = ModeTable::Provide(
    GameMode::MarbleGame,
    {
        .registerContent = RegisterMarblesContent,
        .attachBot = [] { MarblesAutoplay::Attach(HoleAim); },
        .buildHudPanel = [](ko::GameObject& canvas) { BuildMarblePanel(canvas, GameMode::MarbleGame, 6); },
    });

}  // namespace
