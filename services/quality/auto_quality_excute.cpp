#include "services/quality/auto_quality_excute.h"

#include "services/quality/quality_manager.h"

void AutoQualityExcute::Awake() {
    if (!Awake_SceneSingleton()) return;
    if (excuteAutoSetRate) return;
    excuteAutoSetRate = true;
    StartCoroutine(AutoSetRateNextFrame());
}

ko::Routine AutoQualityExcute::AutoSetRateNextFrame() {
    // A frame later the window, and with it the renderer the probe asks, exists.
    co_await ko::NextFrame{};
    Pellion::Client::Game::Tool::QualityManager::AutoSetRate();
    // The renderer draws every frame with the tier of the engine's current quality level, so
    // the level just set is the active one from the next frame on.
}
