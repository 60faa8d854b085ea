/*
 * Follows a device level from the probe to the quality tier, the vertical sync pacing and the
 * stored preferences. On a first start the level comes from an override key or the probe and is
 * stored; later starts apply the stored tier and pacing again. The fixture replaces the probe with
 * an answer the test chooses, and NewAppStart imitates a launch by resetting the engine settings
 * and the manager but not the preferences. The last tests check the probe's own rules for judging
 * a renderer name and processor count.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/device/device_probe.h"
#include "platform/store/prefs.h"
#include "services/quality/auto_quality_excute.h"
#include "services/quality/quality_manager.h"

namespace {

using Pellion::Client::Game::Tool::DeviceLevel;
using Pellion::Client::Game::Tool::DeviceRate;
using Pellion::Client::Game::Tool::QualityManager;
using Pellion::Client::Game::Tool::VSyncRate;

// A fresh install whose device probe answers `probeAnswer` (or throws when `probeFails`).
class QualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.rethrowExceptions = true;
        ko::Prefs::Close();
        // The fields are read when the probe is made, not here, so a test can set probeAnswer or
        // probeFails later and still affect the next AutoSetRate.
        ko::SetDeviceProbeOverride([this] {
            if (probeFails) throw std::runtime_error("probe unavailable");
            return probeAnswer;
        });
        NewAppStart();
        // A static flag that outlives the engine; left true by an earlier test, it would keep the
        // automatic setting from running.
        AutoQualityExcute::excuteAutoSetRate = false;
    }
    // The probe override captures this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override {
        ko::SetDeviceProbeOverride({});
        QualityManager::UnInitialize();
        ko::Prefs::Close();
        AutoQualityExcute::excuteAutoSetRate = false;
    }

    // What a new launch starts from: the engine's own settings and no probe made yet.
    void NewAppStart() {
        // Neither 5 nor a sync count of 0 is a result the tests expect, so a matching value later
        // proves that the manager set it.
        engine.settings.qualityLevel = 5;
        engine.settings.vSyncCount = 0;
        QualityManager::UnInitialize();
    }
    // Fetched anew at each use because tests close and reopen the preferences in between.
    ko::Store& store() { return ko::Prefs::Get(); }

    ko::Engine engine;
    int probeAnswer = 2;
    bool probeFails = false;
};

TEST_F(QualityTest, TheFirstStartMapsTheDeviceLevelToTierAndPacing) {
    // One first start: what the probe does, and the level, tier index and pacing that must follow.
    // Levels 3 and 4 give tier 1 at every blank; the lower ones give tier 0 at every second blank.
    struct Case {
        const char* name;
        int probe;
        bool fails;
        int level;  // stored under DEVICE_LEVEL
        int qualityIndex;
        int vSyncCount;
    };
    const Case cases[] = {
        {"unknown (-1) counts as level 1", -1, false, 1, 0, 2},
        {"probe failure keeps level 1", 4, true, 1, 0, 2},
        {"an answer outside -1..4 keeps level 1", 7, false, 1, 0, 2},
        {"level 0", 0, false, 0, 0, 2},
        {"level 2", 2, false, 2, 0, 2},
        {"level 3", 3, false, 3, 1, 1},
        {"level 4", 4, false, 4, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the preferences makes each case a first start again; otherwise the level stored
        // by the previous case would be used.
        ko::Prefs::Close();
        NewAppStart();
        probeAnswer = c.probe;
        probeFails = c.fails;

        QualityManager::AutoSetRate();
        // The default of -9 is never a valid level, so a missing key cannot pass for a stored one.
        EXPECT_EQ(store().GetInt(QualityManager::DEVICE_LEVEL, -9), c.level);
        EXPECT_EQ(ko::QualitySettings::GetQualityLevel(), c.qualityIndex);
        EXPECT_EQ(ko::QualitySettings::vSyncCount(), c.vSyncCount);
        // The tier is stored one higher than the engine's index: level 3 gives index 1 and a
        // stored 2.
        EXPECT_EQ(store().GetInt(QualityManager::GAME_QUALITY, -9), c.qualityIndex + 1);
        EXPECT_EQ(store().GetInt(QualityManager::V_SYNC_RATE, -9), c.vSyncCount);
    }
}

TEST_F(QualityTest, TheOverrideKeyDecidesOnlyTheFirstStartAndLaterStartsReapplyWhatIsStored) {
    // A real folder, because the values have to survive closing the preferences. The process id
    // keeps test processes running at the same time apart.
    std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("ko_quality_override_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ko::Prefs::Open(dir);
    // Device_Level, the override, and DEVICE_LEVEL, the stored result, are two separate keys that
    // differ only in case.
    store().SetInt(QualityManager::Device_Level, 4);
    probeAnswer = 0;

    // The probe would answer 0, so level 4 and tier 1 can only come from the override.
    QualityManager::AutoSetRate();
    EXPECT_EQ(store().GetInt(QualityManager::DEVICE_LEVEL), 4);
    EXPECT_EQ(ko::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(ko::QualitySettings::vSyncCount(), 1);
    EXPECT_EQ(store().GetInt(QualityManager::Device_Level), 4) << "the override is never written";

    // A player (or a tool) picks the top tier; the next launch keeps tier and pacing even
    // though the override now says otherwise.
    QualityManager::SetGameQuality(DeviceRate::Fantastic);
    store().SetInt(QualityManager::Device_Level, 0);
    // Closing and reopening the same folder, then resetting the engine, stands for a relaunch:
    // only what was stored carries over.
    ko::Prefs::Close();
    ko::Prefs::Open(dir);
    NewAppStart();

    QualityManager::AutoSetRate();
    // Index 2 is the chosen top tier. Had the override of 0 been consulted again, this would be 0
    // and the pacing 2.
    EXPECT_EQ(ko::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(ko::QualitySettings::vSyncCount(), 1);
    EXPECT_EQ(store().GetInt(QualityManager::DEVICE_LEVEL), 4);
    ko::Prefs::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(QualityTest, TiersAndPacingByTheirOwnOperations) {
    // Runs one past the known levels: only 3 and 4 give Good, and 5 falls back to Simple like the
    // low ones.
    for (int level = -1; level <= 5; ++level) {
        DeviceRate expected = level == 3 || level == 4 ? DeviceRate::Good : DeviceRate::Simple;
        EXPECT_EQ(QualityManager::GetDeviceRate(static_cast<DeviceLevel>(level)), expected)
            << "level " << level;
    }

    QualityManager::SetGameQualityVSync(VSyncRate::EveryVBlank);
    EXPECT_EQ(ko::QualitySettings::vSyncCount(), 1);
    QualityManager::SetGameQualityVSync(VSyncRate::DontSync);
    EXPECT_EQ(ko::QualitySettings::vSyncCount(), 2) << "anything but every blank paces at every second one";
    EXPECT_EQ(QualityManager::GetCurDeviceVSvncRate(), VSyncRate::DontSync);

    // An unknown level leaves the engine's pacing alone but stores every-second-blank.
    ko::QualitySettings::SetVSyncCount(1);
    QualityManager::SetGameQualityVSync(DeviceLevel::UNKNOWN);
    EXPECT_EQ(ko::QualitySettings::vSyncCount(), 1);
    EXPECT_EQ(QualityManager::GetCurDeviceVSvncRate(), VSyncRate::EverySecondVBlank);

    // Setting a tier re-applies the stored pacing.
    QualityManager::SetGameQuality(DeviceRate::Fantastic);
    EXPECT_EQ(ko::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(ko::QualitySettings::vSyncCount(), 2);
    EXPECT_EQ(QualityManager::GetCurGameQaulity(), DeviceRate::Fantastic);
    QualityManager::SetGameQuality(static_cast<DeviceRate>(9));  // a damaged stored value
    // An invalid tier leaves the previous one in place.
    EXPECT_EQ(ko::QualitySettings::GetQualityLevel(), 2);
}

TEST_F(QualityTest, TheAutomaticSettingRunsOnceAFrameAfterTheFirstComponent) {
    probeAnswer = 4;
    ko::GameObject::Create("Boot").AddComponent<AutoQualityExcute>();
    // Adding the component does nothing yet; the setting waits for the frame below.
    EXPECT_FALSE(store().HasKey(QualityManager::DEVICE_LEVEL));
    engine.StepFrames(1);
    EXPECT_EQ(store().GetInt(QualityManager::DEVICE_LEVEL), 4);
    EXPECT_EQ(ko::QualitySettings::GetQualityLevel(), 1);

    // Another one later in the run (after the first is gone) does not run it again.
    store().DeleteKey(QualityManager::DEVICE_LEVEL);
    ko::GameObject::Destroy(*ko::GameObject::Find("Boot"));
    ko::GameObject::Create("Boot again").AddComponent<AutoQualityExcute>();
    // More than the one frame the first component needed, so a delayed second run would be caught
    // too.
    engine.StepFrames(3);
    EXPECT_FALSE(store().HasKey(QualityManager::DEVICE_LEVEL));
}

TEST_F(QualityTest, ASceneSingletonIsFoundOrMadeAndALaterCopyDestroysItself) {
    AutoQualityExcute::excuteAutoSetRate = true;  // only the singleton's behaviour here
    // No such component exists yet, so Instance has to create one; the second call must return the
    // same one.
    AutoQualityExcute* made = AutoQualityExcute::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(AutoQualityExcute::Instance(), made);

    ko::SceneManager::Register("Level",
                               [] { ko::GameObject::Create("Copy").AddComponent<AutoQualityExcute>(); });
    ko::SceneManager::LoadScene("Level");
    // The copy is looked up only after a frame, once its destruction has had time to take effect.
    engine.StepFrames(1);
    EXPECT_EQ(ko::GameObject::Find("Copy"), nullptr);
    EXPECT_EQ(AutoQualityExcute::Instance(), made) << "the first one wins and survives the load";
}

// A software renderer is level 1 whatever the processor count. For other names the count can
// matter: the same UHD 620 is level 3 with 8 processors and 2 with 2. "LLVM" in the AMD name must
// not make it count as software. With no name the processors alone decide, from -1 for an unknown
// count of 0 up to 3 for 15.
TEST(DeviceProbe, LevelsFromTheRendererNameAndTheProcessorCount) {
    struct Case {
        const char* renderer;
        unsigned processors;
        int level;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 16, 1},
        {"softpipe", 8, 1},
        {"Software Rasterizer", 4, 1},
        {"llvmpipe (LLVM 15.0.6, 128 bits)", 1, 1},
        {"virgl (Mesa 22.3.6)", 8, 1},
        {"Mali-G76 MC4", 8, 2},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 8, 3},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 2, 2},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 12, 4},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", 8, 4},
        {"Some Future GPU", 8, 2},
        {"", 0, -1},
        {"", 1, 0},
        {"", 2, 1},
        {"", 4, 2},
        {"", 15, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ko::DeviceLevelFor(c.renderer, c.processors), c.level)
            << c.renderer << " / " << c.processors;
    // The match ignores case.
    EXPECT_TRUE(ko::IsSoftwareRasterizer("SWRAST"));
    EXPECT_FALSE(ko::IsSoftwareRasterizer("Mesa Intel(R) Xe Graphics"));
}

TEST(DeviceProbe, HeadlessItAnswersFromTheProcessorsAlone) {
    // Removes any override so that the real probe answers.
    ko::SetDeviceProbeOverride({});
    EXPECT_EQ(ko::CurrentGlRenderer(), "");
    int level = ko::JudgeDeviceLevel();
    // The expected level is computed from this machine's own processor count, so the test holds on
    // any hardware.
    EXPECT_EQ(level, ko::DeviceLevelFor("", std::thread::hardware_concurrency()));
}

}  // namespace
