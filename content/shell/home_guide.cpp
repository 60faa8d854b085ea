// The first-launch guide: speech bubbles that point, one after another, at the page arrow, at
// the mode tiles and at the start button (the last step glows around the matchmaking card).
#include "content/shell/home_parts.h"
#include "platform/tween/ui_tweens.h"

namespace shell_content::home {

namespace {

constexpr ko::Vector2 kBubbleSize{600, 170};
constexpr float kTailSize = 44;
constexpr float kBobHeight = 14;
constexpr float kBobSeconds = 0.5f;
constexpr ko::Color kBubbleColor = ko::Color::white();

// A box placed by its centre in canvas coordinates.
Box CentredAt(ko::Vector2 centre, ko::Vector2 size) {
    return {{0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size};
}

}  // namespace

ko::GameObject& GuideBubble(const std::string& name, ko::GameObject& parent, ko::Vector2 target,
                            float bubbleX, const std::string& key) {
    ko::GameObject& marker = Widget(name, parent, Fill());
    ko::GameObject& bob = Widget("Bob", marker, Fill());

    ko::GameObject& tail =
        Widget("Tail", bob, CentredAt({target.x, target.y + kTailSize * 0.7f}, {kTailSize, kTailSize}));
    hud_content::Panel(tail, kBubbleColor, 6);
    tail.transform().SetLocalEulerAngles({0, 0, 45});

    float bubbleY = target.y + kTailSize + kBubbleSize.y / 2;
    ko::GameObject& bubble = Widget("Bubble", bob, CentredAt({bubbleX, bubbleY}, kBubbleSize));
    hud_content::Panel(bubble, kBubbleColor, 40);
    ko::Text& text = hud_content::LocalLabel(Widget("Text", bubble, Fill(22)), key, 40,
                                             ko::TextAnchor::MiddleCenter, kInk);
    text.outline = false;
    text.wrap = true;
    text.GetComponent<LabelLocal>()->sortLabel = false;

    ko::tween::AnchorPos(*bob.GetComponent<ko::RectTransform>(), {0, kBobHeight}, kBobSeconds)
        .SetEase(ko::Ease::OutQuad)
        .SetLoops(-1, ko::LoopType::Yoyo);
    return marker;
}

void BuildGuide(UIGuideDirector& guide, ko::GameObject& screen) {
    ko::GameObject& node = Widget("Guide", screen, Fill());
    constexpr float kCentreX = 540;

    ko::GameObject& arrow =
        GuideBubble("GuideStep1", node, {kCentreX + kArrowX, kPagerY + 80}, 660, "Guide_2");
    ko::GameObject& tiles = GuideBubble(
        "GuideStep2", node, {kCentreX, kCardY + kCardSize.y / 2 - kRibbonHeight - 20}, kCentreX, "Guide_3");
    ko::GameObject& start =
        GuideBubble("GuideStep3", node, {kCentreX, kStartY + kStartSize.y / 2 + 4}, kCentreX, "Guide_1");
    tiles.SetActive(false);
    start.SetActive(false);

    guide.guideCanvas = &node;
    guide.stepSign1 = &arrow;
    guide.stepSign2 = &tiles;
    guide.stepSign3 = &start;
    node.SetActive(false);  // shown on the first launch only
}

}  // namespace shell_content::home
