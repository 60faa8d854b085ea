#pragma once
// Asks the device probe how capable this device is, once, when it is made.
#include "services/quality/quality_levels.h"

class QualityAdapter {
public:
    QualityAdapter();

    // Level1 until the probe answers; the probe's -1 (unknown) also gives Level1, and a probe
    // that fails or answers outside -1..4 leaves the value as it was.
    Pellion::Client::Game::Tool::DeviceLevel deviceLevel = Pellion::Client::Game::Tool::DeviceLevel::Level1;

    void Initialize();
    void UnInitialize() {}
    Pellion::Client::Game::Tool::DeviceLevel GetDeviceLevel() const { return deviceLevel; }
};
