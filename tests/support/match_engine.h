#pragma once
// A headless engine ready for a match: the fresh game state, no sound device, and the input,
// UI and render systems the scene and the HUD use; and one seed for both random sources.
#include "core/game_util.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_state.h"

namespace test_support {

// Exceptions in components reach the test; a screen size of 0 x 0 leaves the input's own.
inline void PrepareMatchEngine(ko::Engine& engine, int screenWidth = 0, int screenHeight = 0) {
    engine.rethrowExceptions = true;
    FreshGameState();
    ko::AudioSystem::SetDeviceEnabled(false);
    auto& input = engine.GetSystem<ko::InputSystem>();
    if (screenWidth > 0 && screenHeight > 0) input.SetScreenSize(screenWidth, screenHeight);
    engine.GetSystem<ko::UiSystem>();
    engine.GetSystem<ko::RenderSystem>();
}

// The engine's random source and the game's own, as a match seeds them.
inline void SeedMatch(unsigned seed) {
    ko::Random::SetGlobalSeed(seed);
    GameUtil::random.Seed(seed);
}

}  // namespace test_support
