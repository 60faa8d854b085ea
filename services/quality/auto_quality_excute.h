#pragma once
// Runs the automatic quality setting once per app run, one frame after the first of these
// components is created (the first scene of the app holds one).
#include "core/scene_singleton.h"
#include "platform/engine/engine.h"

class AutoQualityExcute : public Pellion::Client::Game::Common::SceneSingleton<AutoQualityExcute> {
public:
    // Set once the automatic setting has been started in this run.
    static inline bool excuteAutoSetRate = false;

    void Awake() override;

private:
    ko::Routine AutoSetRateNextFrame();
};
