// The first-launch guide: speech bubbles that point, one after another, at the page arrow, at
// the mode tiles and at the start button (the last step glows around the matchmaking card).
// Each bubble sits beside what it explains, never over it, its pointer's tip on the target's
// edge; a tap on a bubble puts it away.
#include "content/shell/home_parts.h"
#include "platform/tween/ui_tweens.h"

namespace shell_content::home {

namespace {

constexpr float kTailSize = 44;  // the side of the square turned into the pointer
constexpr float kTailReach = kTailSize * 0.7071f;
constexpr float kBob = 10;  // the bubble nods this far toward its target and back
constexpr float kBobSeconds = 0.5f;
constexpr float kPadding = 22;
constexpr ko::Color kBubbleColor = ko::Color::white();

// A box placed by its centre in canvas coordinates.
Box CentredAt(ko::Vector2 centre, ko::Vector2 size) {
    return {{0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size};
}

}  // namespace

ko::GameObject& GuideBubble(const std::string& name, ko::GameObject& parent, ko::Vector2 target,
                            ko::Vector2 towardTarget, ko::Vector2 bubbleSize, float bubbleShift,
                            const std::string& key) {
    ko::GameObject& marker = Widget(name, parent, Fill());
    ko::GameObject& bob = Widget("Bob", marker, Fill());

    // The pointer's tip is on the target; the bubble's edge covers the pointer's back half.
    ko::Vector2 dir = towardTarget.normalized();
    ko::Vector2 side{-dir.y, dir.x};
    ko::Vector2 tailCentre = target - dir * kTailReach;
    float depth = std::abs(dir.x) > 0.5f ? bubbleSize.x : bubbleSize.y;
    ko::Vector2 bubbleCentre = tailCentre - dir * (depth / 2) + side * bubbleShift;

    ko::GameObject& tail = Widget("Tail", bob, CentredAt(tailCentre, {kTailSize, kTailSize}));
    hud_content::Panel(tail, kBubbleColor, 6);
    tail.transform().SetLocalEulerAngles({0, 0, 45});

    ko::GameObject& bubble = Widget("Bubble", bob, CentredAt(bubbleCentre, bubbleSize));
    ko::Image& face = hud_content::Panel(bubble, kBubbleColor, 40);
    face.raycastTarget = true;
    auto& button = bubble.AddComponent<ko::Button>();
    button.targetGraphic = &face;
    button.pressedScale = 1.0f;
    ko::Ref<ko::GameObject> self(&marker);
    button.onClick.Connect([self] {
        if (self) self->SetActive(false);
    });
    ko::Text& text = hud_content::LocalLabel(Widget("Text", bubble, Fill(kPadding)), key, 40,
                                             ko::TextAnchor::MiddleCenter, kInk);
    text.outline = false;
    text.wrap = true;
    text.GetComponent<LabelLocal>()->sortLabel = false;

    // A nod toward the target: the tip rests on its edge and dips a little into it.
    ko::tween::AnchorPos(*bob.GetComponent<ko::RectTransform>(), dir * kBob, kBobSeconds)
        .SetEase(ko::Ease::OutQuad)
        .SetLoops(-1, ko::LoopType::Yoyo);
    return marker;
}

void BuildGuide(UIGuideDirector& guide, ko::GameObject& screen) {
    ko::GameObject& node = Widget("Guide", screen, Fill());
    constexpr float kCentreX = 540;
    constexpr float kArrowRadius = 75;

    // Left of the right arrow, over the page dots: both arrows stay in sight.
    ko::GameObject& arrow = GuideBubble("GuideStep1", node, {kCentreX + kArrowX - kArrowRadius, kPagerY},
                                        {1, 0}, {540, 150}, 0, "Guide_2");
    // Above the card, over the cast: the tiles and their heading stay in sight.
    ko::GameObject& tiles = GuideBubble("GuideStep2", node, {kCentreX, kCardY + kCardSize.y / 2}, {0, -1},
                                        {640, 160}, 0, "Guide_3");
    // Above the start button, over the pager.
    ko::GameObject& start = GuideBubble("GuideStep3", node, {kCentreX, kStartY + kStartSize.y / 2}, {0, -1},
                                        {640, 150}, 0, "Guide_1");
    tiles.SetActive(false);
    start.SetActive(false);

    guide.guideCanvas = &node;
    guide.stepSign1 = &arrow;
    guide.stepSign2 = &tiles;
    guide.stepSign3 = &start;
    node.SetActive(false);  // shown on the first launch only
}

}  // namespace shell_content::home
