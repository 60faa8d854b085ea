// The home scene: a 3D backdrop of contestants, the title and settings, the page cards with
// their pager, the start button, the guide and the panels that open over it all.
#include "content/shell/home_driver.h"
#include "content/shell/home_parts.h"
#include "content/shell/shell_content.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/canvas.h"

namespace shell_content {

namespace {

using namespace home;

constexpr float kStartPulseSeconds = 0.7f;

void BuildTopBar(MainUIController& home, ko::GameObject& screen) {
    // The title is centred in the room left of the gear and shrinks to fit it in any language.
    constexpr float kGearSize = 130, kMargin = 48, kGap = 20, kTitleHeight = 190;
    float room = 1080 - 2 * kMargin - kGearSize - kGap;
    ko::Text& title = hud_content::LocalLabel(
        Widget("Title", screen,
               At({0, 1}, {kMargin, -kMargin - kGearSize / 2 + kTitleHeight / 2}, {room, kTitleHeight})),
        "Home_Title", 140, ko::TextAnchor::MiddleCenter, kTitleColor);
    title.outlineWidth = 8.0f;

    ko::GameObject& gear =
        Widget(home_driver::kSettings, screen, At({1, 1}, {-kMargin, -kMargin}, {kGearSize, kGearSize}));
    auto& button = gear.AddComponent<ko::Button>();
    Circle(Widget("Base", gear, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -8}, {}}), Darker(ko::kPanelColor, 0.5f));
    ko::Image& face = Circle(Widget("Face", gear, Fill()), ko::kPanelColor.WithAlpha(0.95f));
    face.raycastTarget = true;
    button.targetGraphic = &face;
    Gear(Widget("Icon", gear, Fill()), 84, ko::Color::white(), ko::kPanelColor);
    ko::Ref<MainUIController> self(&home);
    button.onClick.Connect([self] {
        if (self) self->OnSettingBtnClick();
    });
}

void BuildStartButton(MainUIController& home, ko::GameObject& screen) {
    ko::Button& start = ChunkyButton(home_driver::kStart, screen, OnScreen({0, kStartY}, kStartSize),
                                     kStartFace, "Home_Start", 96);
    home.startBtn = &start;
    // A slow breath draws the thumb to it.
    ko::tween::Scale(start.transform(), {1.05f, 1.05f, 1}, kStartPulseSeconds)
        .SetEase(ko::Ease::OutQuad)
        .SetLoops(-1, ko::LoopType::Yoyo);
}

}  // namespace

void BuildHomeScene() {
    BuildBackdrop();

    ko::GameObject& root = ko::GameObject::Create("Home");
    root.SetActive(false);  // the controller wakes once its screen is in place
    auto& home = root.AddComponent<MainUIController>();
    auto& guide = root.AddComponent<UIGuideDirector>();
    home.guideDirector = &guide;

    ko::GameObject& screen = ko::GameObject::Create("HomeCanvas", &root.transform());
    screen.AddComponent<ko::Canvas>().sortingOrder = 0;

    BuildTopBar(home, screen);
    BuildPages(home, screen);
    BuildPager(home, screen);
    BuildStartButton(home, screen);
    BuildGuide(guide, screen);
    BuildMatching(home, guide, screen);
    BuildSettings(home, screen);
    BuildLanguagePicker(home, screen);

    root.SetActive(true);
}

}  // namespace shell_content
