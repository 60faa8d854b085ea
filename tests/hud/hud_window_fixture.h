#pragma once
// A match HUD in a real window (Mesa's software rasteriser under a virtual X server): a bright
// sky behind it, a real simulator, pictures taken and looked at. With the folder named by
// KNOCKOUT_HUD_SHOTS set the pictures are kept there. A test using it starts with
// `if (test_support::RanUnderVirtualDisplay(kHudWindowChild)) return;`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "match/fake_player_manager.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace hud_window {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

inline constexpr const char* kHudWindowChild = "KNOCKOUT_HUD_WINDOW_CHILD";

class HudWindow : public ::testing::Test {
protected:
    void Open() {
        engine.rethrowExceptions = true;
        ASSERT_TRUE(shots.Open(engine, "hud test"));
        ko::Prefs::Close();
        EventCenter::mEventTable().clear();
        ko::Resources::SetAssetsDir(KNOCKOUT_ASSETS_DIR);
        LanguageSetting::SetLanguage(Localize::English);
        LanguageSetting::GetUILocalDataToDic();
        RegisterHudContent();
    }

    // A bright sky behind the HUD, so the dark panels stand out in the checks.
    void Scene(GameMode mode) {
        ko::GameObject& cam = ko::GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        auto& camera = cam.AddComponent<ko::Camera>();
        camera.clearFlags = ko::CameraClearFlags::SolidColor;
        camera.backgroundColor = ko::Color::Hex(0x8FD3FF);
        sim = &ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
        sim->mode = mode;
        hud = &BuildHud(mode);
        engine.StepFrames(1);
    }

    void Start(float toSeconds = 0) {
        sim->RunPlayerJoinSimultor(1.0f);
        while (!hud->isStartGame) engine.StepFrames(1);
        engine.StepSeconds(toSeconds);
    }

    ko::TexturePtr Shot(const std::string& name) { return shots.Shot(engine, name); }

    // A mode's panel is on screen in `with`: its rectangle is mostly its dark fill over the
    // bright sky (unless `darkFill` is false: a coloured track, a see-through stick), glyphs
    // show where its label is, and a picture taken with the panel hidden differs over most of
    // that rectangle.
    void ExpectPanel(const ko::TexturePtr& with, ko::GameObject* panel, const ko::Text* label,
                     const std::string& name, bool darkFill = true) {
        ASSERT_NE(with, nullptr) << name;
        ASSERT_NE(panel, nullptr) << name;
        test_support::Region box = test_support::RegionOf(*panel, *with);
        ASSERT_GT(box.area(), 400) << name;
        if (darkFill) {
            EXPECT_LT(test_support::MedianBrightness(*with, box), 0.4f) << name << ": the panel's fill";
        }
        if (label) {
            EXPECT_GT(test_support::DetailShare(*with, test_support::RegionOf(label->gameObject(), *with)),
                      0.02f)
                << name << ": glyphs where its label is";
        }
        bool active = panel->activeSelf();
        panel->SetActive(false);
        ko::TexturePtr without = Shot(name + "_without");
        panel->SetActive(active);
        ASSERT_NE(without, nullptr) << name;
        EXPECT_GT(test_support::ChangedShare(*with, *without, box), 0.5f)
            << name << ": hiding it changes the picture";
    }

    void EndScene() {
        std::vector<ko::Ref<ko::GameObject>> roots;
        for (const auto& obj : engine.objects())
            if (!obj->transform().parent() && !obj->isDestroyed()) roots.emplace_back(obj.get());
        for (auto& root : roots)
            if (root) ko::GameObject::Destroy(*root);
        engine.StepFrames(1);
    }

    ko::Engine engine;
    test_support::WindowShots shots{"KNOCKOUT_HUD_SHOTS", "ko_hud"};
    FakePlayerManager* sim = nullptr;
    GameUIController* hud = nullptr;
};

}  // namespace hud_window
