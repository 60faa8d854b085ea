// The device services in a real window: this test runs itself again under a virtual X
// server (xvfb-run, Mesa's software rasteriser), asks the probe about that renderer and looks
// at the captured pictures of an ad on screen and of a haptic pulse's mark.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/ad_network.h"
#include "platform/device/ad_overlay.h"
#include "platform/device/device_probe.h"
#include "platform/device/haptic_mark.h"
#include "platform/device/haptics_backend.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_testing.h"
#include "tests/support/virtual_display.h"

namespace {

constexpr const char* kChildFlag = "KNOCKOUT_SERVICES_WINDOW_CHILD";
constexpr const char* kUnit = "0123456789abcdef0123456789ABCDEF";

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const ko::Texture& t, int x, int y) {
    ko::Color c = t.GetPixel(x, y);
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

ko::TexturePtr Capture(ko::Engine& engine, const std::filesystem::path& file) {
    engine.StepFrames(2);
    if (!ko::RenderSystem::Current().CaptureToPng(file)) return nullptr;
    return ko::LoadPng(file);
}

TEST(DeviceWindow, TheProbeReadsTheRendererAndAdsAndPulsesShowInTheWindow) {
    if (test_support::RanUnderVirtualDisplay(kChildFlag)) return;

    ko::Engine engine;
    engine.rethrowExceptions = true;
    engine.settings.headless = false;
    auto& render = ko::RenderSystem::Current();
    ASSERT_TRUE(render.OpenWindow({.title = "device test", .width = 270, .height = 480, .vSyncCount = 0}));
    render.SetUiSource(engine.GetSystem<ko::UiSystem>().DrawSource());
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ko_device_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);

    // The probe asks the window's OpenGL context.
    std::string renderer = ko::CurrentGlRenderer();
    ASSERT_FALSE(renderer.empty());
    if (ko::IsSoftwareRasterizer(renderer)) {
        EXPECT_EQ(ko::JudgeDeviceLevel(), 1) << renderer;
    } else {
        EXPECT_EQ(ko::JudgeDeviceLevel(), ko::DeviceLevelFor(renderer, std::thread::hardware_concurrency()));
    }

    // A rewarded video on screen: the creative fills the middle, the countdown runs, and the
    // close control ends it.
    ko::AdNetwork::Reset();
    ko::AdNetworkConfig config;
    config.fillRate = 1;
    config.loadSeconds = 0.05f;  // with a window the network takes real time
    config.initSeconds = 0.05f;
    ko::AdNetwork::Configure(config);
    ko::AdNetwork::InitializeSdk(kUnit);
    ko::AdNetwork::WaitIdle();
    ko::AdNetwork::LoadRewardedVideoPluginsForAdUnits({kUnit});
    ko::AdNetwork::RequestRewardedVideo(kUnit);
    ko::AdNetwork::WaitIdle();
    ko::AdNetwork::ShowRewardedVideo(kUnit);

    ko::TexturePtr ad = Capture(engine, dir / "ad.png");
    ASSERT_NE(ad, nullptr);
    Rgb creative = PixelAt(*ad, 40, 200);
    EXPECT_GT(creative.r, 200);
    EXPECT_GT(creative.g, 150);
    EXPECT_LT(creative.b, 120);
    Rgb shade = PixelAt(*ad, 135, 20);
    EXPECT_LT(shade.r + shade.g + shade.b, 90) << "the rest of the screen is shaded";
    ASSERT_NE(ko::ui::FindTextContaining("Reward in 15 s"), nullptr);
    ko::Button* close = ko::ui::FindButtonByLabel("Close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->Click());
    EXPECT_FALSE(ko::AdNetwork::Showing());

    ko::TexturePtr after = Capture(engine, dir / "after.png");
    ASSERT_NE(after, nullptr);
    Rgb gone = PixelAt(*after, 40, 200);
    EXPECT_FALSE(gone.r > 200 && gone.g > 150 && gone.b < 120) << "the overlay is gone";

    // A pulse that no device plays leaves a mark in the lower right corner for a moment.
    ko::Haptics::SetSupportedOverride(std::nullopt);
    ko::Haptics::Vibrate();
    ko::TexturePtr pulse = Capture(engine, dir / "pulse.png");
    ASSERT_NE(pulse, nullptr);
    Rgb mark = PixelAt(*pulse, 239, 31);
    EXPECT_GT(mark.r, 180);
    EXPECT_LT(mark.b, 130);
    EXPECT_TRUE(ko::HapticMark::Ensure().shown());
    engine.StepSeconds(1.0f);
    EXPECT_FALSE(ko::HapticMark::Ensure().shown());

    ko::AdNetwork::Reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
