#pragma once
// Chooses the graphics quality tier and the frame pacing. At the first start the device's
// level (the probe, or an override stored under "Device_Level") decides both, and they are
// stored; every later start re-applies what is stored. Both end up in the engine's settings
// (ko::QualitySettings).
#include <memory>
#include <string_view>

#include "services/quality/quality_adapter.h"
#include "services/quality/quality_levels.h"

namespace Pellion::Client::Game::Tool {

class QualityManager {
public:
    // Keys of the persisted store (integers). Existing installations hold data under them.
    static constexpr std::string_view DEVICE_LEVEL =
        "DEVICE_LEVEL";  // the level found at the first start; -1: none yet
    static constexpr std::string_view Device_Level = "Device_Level";  // an override of the level; read only
    static constexpr std::string_view GAME_QUALITY = "GAME_QUALITY";  // the DeviceRate in use
    static constexpr std::string_view V_SYNC_RATE = "V_SYNC_RATE";    // the VSyncRate in use
    static constexpr std::string_view SHADOW = "SHADOW";              // shadows on (non-zero) or off

    QualityManager() = delete;

    // The adapter, and with it the probe, is made on first use; UnInitialize drops it, and
    // the next use probes again.
    static void Initialize();
    static void UnInitialize();

    // The stored override when it is not -1, else the probe's level.
    static DeviceLevel GetDeviceLevel();
    // First start: decides, applies and stores tier and pacing. Later starts: re-applies them.
    static void AutoSetRate();
    // Levels 3 and 4 are Good; everything else Simple. Fantastic is never chosen here.
    static DeviceRate GetDeviceRate(DeviceLevel level);
    // Stores the tier, sets the engine's quality level to tier - 1 (0..2) and re-applies the
    // stored pacing.
    static void SetGameQuality(DeviceRate deviceRate);
    // Pacing by level: 0-2 every second vertical blank, 3-4 every one, others leave the
    // engine's count and store EverySecondVBlank.
    static void SetGameQualityVSync(DeviceLevel deviceLevel);
    static void SetGameQualityVSync(VSyncRate vSyncRate);
    static DeviceRate GetCurGameQaulity();
    static VSyncRate GetCurDeviceVSvncRate();
    // The main camera leaves out the UI layer, and the layers too costly for the tier.
    static void InitializeCamera(DeviceRate deviceRate);

private:
    static QualityAdapter& Adapter();
    static inline std::unique_ptr<QualityAdapter> adapter_;
};

}  // namespace Pellion::Client::Game::Tool
