/*
 * Ties a mode to its scene through the mode table, and creates the simulator object that carries
 * the mode.
 */
#include "modes/scene_kit/match_scene.h"

#include <utility>

#include "content/hud/hud_content.h"
#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "ui/player_hud.h"

namespace scene_kit {

void RegisterMatchScene(GameMode mode, std::function<void()> build) {
    // The player template stands for the whole HUD set, so modes registered later skip this.
    if (!ko::Resources::Template(PlayerHud::kTemplatePath)) RegisterHudContent();
    ko::SceneManager::Register(ModeTable::SceneName(mode), std::move(build));
}

FakePlayerManager& AddMatchSimulator(GameMode mode) {
    auto& simulator = ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
    simulator.mode = mode;
    return simulator;
}

}  // namespace scene_kit
