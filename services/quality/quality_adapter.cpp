/*
 * Turns the device probe's integer answer into a device level while the adapter is being
 * constructed, logging failures instead of letting them escape.
 */
#include "services/quality/quality_adapter.h"

#include <exception>

#include "platform/device/device_probe.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

using Pellion::Client::Game::Tool::DeviceLevel;

QualityAdapter::QualityAdapter() {
    Initialize();
}

void QualityAdapter::Initialize() {
    int answer = 0;
    try {
        answer = ko::JudgeDeviceLevel();
    } catch (const std::exception& e) {
        ko::Debug::Log(ko::Format("device probe failed ({0}); device level stays {1}", e.what(),
                                  static_cast<int>(deviceLevel)));
        // Without this return the initial answer of 0 would pass the range test below and replace
        // the default Level1 with Level0.
        return;
    } catch (...) {
        ko::Debug::Log("device probe failed; device level unchanged");
        return;
    }
    // Tested apart from the range so that -1 never ends up as UNKNOWN.
    if (answer == -1) {
        deviceLevel = DeviceLevel::Level1;
    } else if (answer >= 0 && answer <= 4) {
        deviceLevel = static_cast<DeviceLevel>(answer);
    } else {
        ko::Debug::Log(ko::Format("device probe answered {0}, not a level; device level unchanged", answer));
    }
}
