// The marble wall's entry in the table of modes: its scene and templates, its bot, its HUD panel.
#include "core/mode_table.h"
#include "modes/marble_kit/marble_panel.h"
#include "modes/marble_kit/marbles_autoplay.h"
#include "modes/marble_wall/marble_wall_content.h"
#include "modes/marble_wall/marble_wall_stage_manager.h"

namespace {

// The bot aims past the enemy's marble, a little beside it so as not to knock it on, and
// short of the wall.
std::optional<MarblesAutoplay::Aim> PastTheEnemy(const MarbleStageBase& /*stage*/) {
    auto* stage = MarbleWallStageManager::instance;
    if (!stage || !stage->enemyMarble) return std::nullopt;
    ko::Vector3 enemy = stage->enemyMarble->transform().position();
    float room = kMarbleWallFaceX - 0.12f - enemy.x;
    ko::Vector3 target{enemy.x + std::min(0.45f, room * 0.5f), 0, 0};
    if (std::abs(enemy.z) < 0.4f) target.z = enemy.z > 0 ? enemy.z - 0.45f : enemy.z + 0.45f;
    return MarblesAutoplay::Aim{target, 0.0f};
}

const bool kRegistered = ModeTable::Provide(
    GameMode::MarbleWall,
    {
        .registerContent = RegisterMarbleWallContent,
        .attachBot = [] { MarblesAutoplay::Attach(PastTheEnemy); },
        .buildHudPanel = [](ko::GameObject& canvas) { BuildMarblePanel(canvas, GameMode::MarbleWall, 3); },
    });

}  // namespace
