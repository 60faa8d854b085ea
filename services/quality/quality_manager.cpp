/*
 * Decides the quality tier and the frame pacing, writes them to the persisted store and applies
 * them to the engine. The store is the shared state: setters write it and getters read it back, so
 * a choice survives a restart. AutoSetRate is the start-up path, and its first run takes the level
 * from an override or from the lazily made adapter. Setting a tier also re-applies the stored
 * pacing, so a new pacing has to be set after the tier.
 */
#include "services/quality/quality_manager.h"

#include <algorithm>

#include "platform/engine/application.h"
#include "platform/engine/layers.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"

namespace Pellion::Client::Game::Tool {

namespace {

constexpr int kNoLevel = -1;
// The two defaults stand in while the store has no tier or pacing yet.
constexpr int kDefaultQuality = static_cast<int>(DeviceRate::Good);
constexpr int kDefaultVSync = static_cast<int>(VSyncRate::EverySecondVBlank);

bool IsStrong(DeviceLevel level) {
    return level == DeviceLevel::Level3 || level == DeviceLevel::Level4;
}

}  // namespace

QualityAdapter& QualityManager::Adapter() {
    if (!adapter_) adapter_ = std::make_unique<QualityAdapter>();
    return *adapter_;
}

void QualityManager::Initialize() {
    Adapter();
}

void QualityManager::UnInitialize() {
    if (adapter_) adapter_->UnInitialize();
    adapter_.reset();
}

DeviceLevel QualityManager::GetDeviceLevel() {
    int stored = ko::Prefs::Get().GetInt(Device_Level, kNoLevel);
    // An override returns before the adapter is touched, so this call does not run the probe.
    if (stored != kNoLevel) return static_cast<DeviceLevel>(stored);
    return Adapter().GetDeviceLevel();
}

DeviceRate QualityManager::GetDeviceRate(DeviceLevel level) {
    return IsStrong(level) ? DeviceRate::Good : DeviceRate::Simple;
}

void QualityManager::AutoSetRate() {
    ko::Store& store = ko::Prefs::Get();
    // The stored level doubles as the mark of a finished first start; its value is not used again
    // here.
    if (store.GetInt(DEVICE_LEVEL, kNoLevel) == kNoLevel) {
        DeviceLevel level = GetDeviceLevel();
        store.SetInt(DEVICE_LEVEL, static_cast<int>(level));
        SetGameQuality(IsStrong(level) ? DeviceRate::Good : DeviceRate::Simple);
        // Must follow SetGameQuality, which re-applies the stored pacing. On a fresh store with
        // Level3 that call sets a count of 2, and this one then sets 1 and stores EveryVBlank.
        SetGameQualityVSync(level);
        // The first start's choice is made once: keep it even if this run ends badly.
        store.Save();
    } else {
        // Works from the stored tier and pacing, not from the level, so a tier changed since the
        // first start is kept.
        SetGameQuality(GetCurGameQaulity());
        SetGameQualityVSync(GetCurDeviceVSvncRate());
    }
}

void QualityManager::SetGameQuality(DeviceRate deviceRate) {
    ko::Prefs::Get().SetInt(GAME_QUALITY, static_cast<int>(deviceRate));
    // Tiers count from 1 and the engine's levels from 0: Good (2) gives level 1. The clamp keeps a
    // stray stored number in range, so 7 gives level 2.
    ko::QualitySettings::SetQualityLevel(std::clamp(static_cast<int>(deviceRate) - 1, 0, 2));
    SetGameQualityVSync(GetCurDeviceVSvncRate());
}

void QualityManager::SetGameQualityVSync(DeviceLevel deviceLevel) {
    VSyncRate stored = VSyncRate::EverySecondVBlank;
    switch (deviceLevel) {
        case DeviceLevel::Level0:
        case DeviceLevel::Level1:
        case DeviceLevel::Level2:
            ko::QualitySettings::SetVSyncCount(2);
            break;
        case DeviceLevel::Level3:
        case DeviceLevel::Level4:
            ko::QualitySettings::SetVSyncCount(1);
            stored = VSyncRate::EveryVBlank;
            break;
        default:
            break;  // an unknown level leaves the engine's pacing as it is
    }
    ko::Prefs::Get().SetInt(V_SYNC_RATE, static_cast<int>(stored));
}

void QualityManager::SetGameQualityVSync(VSyncRate vSyncRate) {
    ko::QualitySettings::SetVSyncCount(vSyncRate == VSyncRate::EveryVBlank ? 1 : 2);
    ko::Prefs::Get().SetInt(V_SYNC_RATE, static_cast<int>(vSyncRate));
}

DeviceRate QualityManager::GetCurGameQaulity() {
    return static_cast<DeviceRate>(ko::Prefs::Get().GetInt(GAME_QUALITY, kDefaultQuality));
}

VSyncRate QualityManager::GetCurDeviceVSvncRate() {
    return static_cast<VSyncRate>(ko::Prefs::Get().GetInt(V_SYNC_RATE, kDefaultVSync));
}

void QualityManager::InitializeCamera(DeviceRate deviceRate) {
    ko::Camera* camera = ko::Camera::main();
    if (camera == nullptr) return;
    uint32_t hidden = ko::LayerMask::GetMask("UI");
    if (deviceRate == DeviceRate::Good) hidden |= ko::LayerMask::GetMask("HighQuality");
    if (deviceRate == DeviceRate::Simple) hidden |= ko::LayerMask::GetMask("HighQuality", "MiddleQuality");
    // Starts from all layers and takes the hidden ones out. Simple loses both quality layers, Good
    // keeps "MiddleQuality", and Fantastic loses nothing but "UI".
    camera->cullingMask = ko::LayerMask::kEverything & ~hidden;
}

}  // namespace Pellion::Client::Game::Tool
