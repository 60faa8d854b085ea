// The boot scene: the game's name over a loading bar while the home scene loads, and the
// app-wide singletons, made here once for the whole run.
#include "content/hud/hud_widgets.h"
#include "content/shell/back_key.h"
#include "content/shell/home_parts.h"
#include "content/shell/shell_content.h"
#include "platform/ui/canvas.h"
#include "progression/general_controller.h"
#include "progression/scene_loader.h"
#include "services/ads/ads_controller.h"
#include "services/haptics/vibrate_controller.h"
#include "services/quality/auto_quality_excute.h"

namespace shell_content {

namespace {

using home::OnScreen;
using hud_content::At;
using hud_content::Centered;
using hud_content::Fill;
using hud_content::Widget;

constexpr ko::Color kBackdrop = ko::Color::Hex(0x1E2B4D);
constexpr ko::Color kBackdropGlow = ko::Color::Hex(0x2F4A84);
constexpr ko::Color kTitle = ko::Color::Hex(0xFFD23F);
constexpr ko::Color kBarTrack = ko::Color::Hex(0x0E1428, 0.9f);
constexpr ko::Color kBarFill = ko::Color::Hex(0x46D36A);
constexpr float kBarInset = 8.0f;

// Three bean heads in bright colours above the name: the cast of the game.
void Mascots(ko::GameObject& screen) {
    const ko::Color colors[] = {ko::Color::Hex(0xFF6B6B), ko::Color::Hex(0x4FC3F7), ko::Color::Hex(0x9B6BFF)};
    for (int i = 0; i < 3; ++i) {
        float x = static_cast<float>(i - 1) * 190.0f;
        float y = i == 1 ? 1290.0f : 1250.0f;
        ko::GameObject& body = Widget("Mascot", screen, OnScreen({x, y}, {150, 190}));
        hud_content::Panel(body, colors[i], 70);
        for (float eye : {-26.0f, 26.0f}) {
            ko::GameObject& e = Widget("Eye", body, Centered({eye, 30}, {26, 34}));
            hud_content::Panel(e, ko::Color::Hex(0x1B1B24), 13);
        }
    }
}

}  // namespace

// Each survives scene loads on its own; a second copy (the boot scene loaded again) removes
// itself.
void CreateAppSingletons() {
    ko::GameObject::Create("GeneralController").AddComponent<GeneralController>();
    // The home is registered under two names; the banner keeps off both.
    ko::GameObject::Create("AdsController").AddComponent<AdsController>().homeScenes = {kHomeScene,
                                                                                        kHomeSceneFromMatch};
    ko::GameObject::Create("VibrateController").AddComponent<VibrateController>();
    ko::GameObject::Create("AutoQualityExcute").AddComponent<AutoQualityExcute>();
    ko::GameObject::Create("BackKeyRouter").AddComponent<BackKeyRouter>();
}

void BuildBootScene() {
    CreateAppSingletons();

    ko::GameObject& screen = ko::GameObject::Create("BootCanvas");
    screen.AddComponent<ko::Canvas>().sortingOrder = 0;
    hud_content::Panel(Widget("Backdrop", screen, Fill()), kBackdrop).sprite = nullptr;
    home::Circle(Widget("Glow", screen, Centered({0, 260}, {1500, 1500})), kBackdropGlow.WithAlpha(0.5f));

    Mascots(screen);
    ko::Text& title = hud_content::LocalLabel(Widget("Title", screen, OnScreen({0, 1020}, {960, 200})),
                                              "Home_Title", 150, ko::TextAnchor::MiddleCenter, kTitle);
    title.outlineWidth = 8.0f;

    // The bar: a dark track with the fill growing from its left edge.
    ko::GameObject& track = Widget("ProgressTrack", screen,
                                   OnScreen({0, 420}, {SceneLoader::kBarWidth + 2 * kBarInset,
                                                       SceneLoader::kBarHeight + 2 * kBarInset}));
    hud_content::Panel(track, kBarTrack, 43);
    ko::GameObject& fill =
        Widget("ProgressBar", track,
               {{0, 0.5f},
                {0, 0.5f},
                {0, 0.5f},
                {kBarInset, 0},
                {SceneLoader::kMinBarFraction * SceneLoader::kBarWidth, SceneLoader::kBarHeight}});
    ko::Image& bar = hud_content::Panel(fill, kBarFill, 35);
    ko::Text& percent = hud_content::Label(Widget("Percent", track, Fill()), 44);

    hud_content::LocalLabel(Widget("Loading", screen, OnScreen({0, 540}, {900, 90})), "Loading", 56);

    auto& loader = screen.AddComponent<SceneLoader>();
    loader.sceneName = kHomeScene;
    loader.progressImg = &bar;
    loader.progressText = &percent;
}

}  // namespace shell_content
