// The looks the home's pieces share: circles, chunky buttons, modal cards, chevrons, rings.
#include <algorithm>
#include <cmath>

#include "content/shell/home_parts.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_system.h"

namespace shell_content::home {

namespace {

// Coverage of a pixel by a rounded box of `size` pixels with corners of `radius`.
float RoundedCoverage(float px, float py, float size, float inset, float radius) {
    // Measures from the pixel to the nearest point of a box shrunk by the radius, then compares
    // that distance with the radius. A pixel centre right on the edge gets 0.5, half a pixel
    // inside gets 1 and half a pixel outside gets 0, which smooths the rim. The clamps need lo to
    // be no greater than hi.
    float lo = inset + radius, hi = size - inset - radius;
    float cx = std::clamp(px, lo, hi);
    float cy = std::clamp(py, lo, hi);
    return ko::mathf::Clamp01(radius - std::hypot(px - cx, py - cy) + 0.5f);
}

}  // namespace

// Touches pass through the circle unless the caller turns raycastTarget back on, as the arrow
// buttons do for their faces.
ko::Image& Circle(ko::GameObject& obj, ko::Color color) {
    auto& image = obj.AddComponent<ko::Image>();
    image.sprite = ko::Engine::Current().GetSystem<ko::UiSystem>().circleSprite();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

ko::Color Darker(ko::Color c, float factor) {
    // Alpha is kept, so the shade of an opaque face stays opaque.
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

ko::Button& ChunkyButton(const std::string& name, ko::GameObject& parent, const Box& box, ko::Color face,
                         const std::string& key, int fontSize) {
    // The button sits on the container, so hiding or pressing it takes the base along.
    ko::GameObject& obj = Widget(name, parent, box);
    auto& button = obj.AddComponent<ko::Button>();
    // Made before the face so that it is drawn behind it; sitting 12 lower, it shows as a lip
    // under the button.
    hud_content::Panel(Widget("Base", obj, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -12}, {}}), Darker(face), 40);
    ko::Image& top = hud_content::Panel(Widget("Face", obj, Fill()), face, 40);
    top.raycastTarget = true;
    button.targetGraphic = &top;
    hud_content::LocalLabel(Widget("Caption", obj, Fill(16)), key, fontSize);
    return button;
}

// Returns the card, not the shaded panel, so contents go on the card while hiding the panel hides
// both.
ko::GameObject& ModalCard(ko::GameObject& panel, ko::Vector2 cardSize, ko::Vector2 cardPosition) {
    ko::Image& shade = hud_content::Panel(panel, kShade);
    shade.sprite = nullptr;
    shade.raycastTarget = true;  // nothing behind the card takes a touch
    ko::GameObject& card = Widget("Card", panel, Centered(cardPosition, cardSize));
    // Opaque: nothing of the home shows through the card's texts.
    hud_content::Panel(card, kCardFace, 48).raycastTarget = true;
    return card;
}

// Two bars tilted 45 degrees in opposite ways meet at the side the chevron points to. At size 70
// pointing right, their inner ends lie near x 11, at y 1.5 and -1.5, close enough for bars 14
// thick to overlap into one tip.
void Chevron(ko::GameObject& parent, bool pointsRight, float size, ko::Color color) {
    float side = pointsRight ? 1.0f : -1.0f;
    for (float half : {1.0f, -1.0f}) {
        ko::GameObject& bar =
            Widget("Chevron", parent,
                   Centered({-0.06f * size * side, 0.24f * size * half}, {0.62f * size, 0.2f * size}));
        // Half the bar's thickness, which makes its ends round.
        hud_content::Panel(bar, color, static_cast<int>(0.1f * size));
        bar.transform().SetLocalEulerAngles({0, 0, -45.0f * half * side});
    }
}

void Gear(ko::GameObject& parent, float size, ko::Color color, ko::Color hole) {
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        float angle = static_cast<float>(i) * 360.0f / kTeeth;
        float rad = angle * ko::kDeg2Rad;
        // Sine for x and cosine for y start at the top and go clockwise. The tooth is turned by
        // the negative angle to match, so its long side points outward: tooth 2 sits at the right,
        // lying flat.
        ko::GameObject& tooth = Widget("Tooth", parent,
                                       Centered({std::sin(rad) * 0.36f * size, std::cos(rad) * 0.36f * size},
                                                {0.2f * size, 0.26f * size}));
        hud_content::Panel(tooth, color, static_cast<int>(0.05f * size));
        tooth.transform().SetLocalEulerAngles({0, 0, -angle});
    }
    // Covers the teeth's inner ends: its radius is 0.37 of the size, while the teeth reach 0.49.
    Circle(Widget("Wheel", parent, Centered({}, {0.74f * size, 0.74f * size})), color);
    // A disc painted on top, not an opening, so its colour should match what lies behind the gear.
    Circle(Widget("Hole", parent, Centered({}, {0.3f * size, 0.3f * size})), hole);
}

ko::SpritePtr RingSprite(int radius, int thickness) {
    // One picture per ring shape, shared by every ring that asks for it.
    std::string path = ko::Format("UI/Shell/Ring_{0}_{1}", radius, thickness);
    // Must look up the same path that is registered below, or each call would draw the picture
    // again.
    if (ko::SpritePtr known = ko::Resources::Load<ko::Sprite>(path)) return known;
    // Two radii for the corners and two for the middle that stretches. For radius 46 that is 184
    // pixels, with corner centres at 46 and 138.
    int size = radius * 4;
    // Taking the thickness off the radius keeps the band even around the corners: 46 and 10 give
    // 36. It stays at least 1 when the band is as thick as the radius.
    float inner = static_cast<float>(std::max(1, radius - thickness));
    auto tex = ko::Texture::Generate(path, size, size, [size, radius, thickness, inner](ko::Texture& t) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float outer =
                    RoundedCoverage(px, py, static_cast<float>(size), 0, static_cast<float>(radius));
                float hole =
                    RoundedCoverage(px, py, static_cast<float>(size), static_cast<float>(thickness), inner);
                // The outer shape less the hole leaves the band. It is white so that the image's
                // colour tints it.
                t.SetPixel(x, y, ko::Color(1, 1, 1, std::max(0.0f, outer - hole)));
            }
        }
    });
    auto sprite = std::make_shared<ko::Sprite>();
    sprite->name = path;
    sprite->texture = tex;
    sprite->size = {static_cast<float>(size), static_cast<float>(size)};
    // The border equals the corner radius, so slicing stretches the straight edges and leaves the
    // corners as drawn.
    float border = static_cast<float>(radius);
    sprite->border = {border, border, border, border};
    ko::Resources::Register<ko::Sprite>(path, sprite);
    return sprite;
}

ko::Image& Ring(ko::GameObject& obj, ko::Color color, int radius, int thickness) {
    auto& image = obj.AddComponent<ko::Image>();
    image.sprite = RingSprite(radius, thickness);
    image.type = ko::ImageType::Sliced;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// The shift of -8 on both axes moves the badge inward from the top right corner, {1, 1}; from
// other corners it goes a different way.
void CheckBadge(ko::GameObject& parent, ko::Vector2 anchor, ko::Color color) {
    // Centred on the corner, like a sticker.
    ko::GameObject& badge = Widget("Check", parent, {anchor, anchor, {0.5f, 0.5f}, {-8, -8}, {72, 72}});
    Circle(badge, color);
    hud_content::Label(Widget("Mark", badge, Fill()), 46).text = "\u2713";
}

}  // namespace shell_content::home
