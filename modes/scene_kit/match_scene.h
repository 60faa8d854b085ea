#pragma once
// The scaffolding every match scene shares: its registration under the table's scene name,
// with the HUD's templates it needs, and the match simulator the builder places.
#include <functional>

#include "core/game_mode.h"
#include "match/fake_player_manager.h"

namespace scene_kit {

// Registers `build` as the scene of `mode`, and the HUD's templates unless they are already.
void RegisterMatchScene(GameMode mode, std::function<void()> build);
// The scene's match simulator for `mode`; the builder makes it where its order of creation
// wants it.
FakePlayerManager& AddMatchSimulator(GameMode mode);

}  // namespace scene_kit
