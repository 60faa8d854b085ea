// The jump buttons: two big toy buttons in the mode's blue, an arrow and the side's word on
// each, at the two sides above the chat feed where the thumbs are. They live on a canvas under
// the HUD's, so the result screens cover them.
#include <algorithm>
#include <cmath>

#include "content/hud/hud_content.h"
#include "content/hud/hud_widgets.h"
#include "modes/glass_bridge/cross_bridge_dir_control.h"
#include "modes/glass_bridge/glass_bridge_parts.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"

namespace glass_bridge_content {

namespace {

constexpr float kButtonsY = 505;  // centre, above the chat feed
constexpr float kButtonHeight = 190;
constexpr float kButtonWidth = 290;
constexpr const char* kArrowLeft = "UITexture/Mode3CrossBridge/ArrowLeft";
constexpr const char* kArrowRight = "UITexture/Mode3CrossBridge/ArrowRight";

// A white chevron arrow, anti-aliased, pointing left or right.
void RegisterArrow(const char* path, bool left) {
    if (ko::Resources::Load<ko::Sprite>(path)) return;
    constexpr int kSize = 128;
    auto texture = ko::Texture::Create(path, kSize, kSize, ko::Color::clear());
    auto distance = [left](float x, float y) {
        if (left) x = kSize - x;
        // Two thick strokes meeting at the tip, and the shaft.
        auto segment = [](float px, float py, float ax, float ay, float bx, float by) {
            float dx = bx - ax, dy = by - ay;
            float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            return std::hypot(px - ax - dx * t, py - ay - dy * t);
        };
        float d = std::min({segment(x, y, 66, 24, 104, 64), segment(x, y, 66, 104, 104, 64),
                            segment(x, y, 22, 64, 100, 64)});
        return d - 11.0f;
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float coverage = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            texture->SetPixel(x, y, ko::Color(1, 1, 1, coverage));
        }
    auto sprite = std::make_shared<ko::Sprite>();
    sprite->name = path;
    sprite->texture = texture;
    sprite->size = {kSize, kSize};
    ko::Resources::Register<ko::Sprite>(path, sprite);
}

ko::Button& JumpButton(ko::GameObject& parent, const char* name, bool left, ko::Color face) {
    using namespace hud_content;
    // One under each thumb, at the screen's sides: the jumper and the start platform between
    // them stay in sight.
    const float x = left ? -(540.0f - 48 - kButtonWidth / 2) : 540.0f - 48 - kButtonWidth / 2;
    ko::GameObject& obj = Widget(
        name, parent, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {x, kButtonsY}, {kButtonWidth, kButtonHeight}});
    ko::Button& button = FaceButton(obj, face);
    ko::GameObject& icon = Widget("Arrow", obj, At({0.5f, 1}, {0, -14}, {100, 100}));
    Picture(icon, left ? kArrowLeft : kArrowRight);
    ko::GameObject& caption = Widget("Caption", obj, At({0.5f, 0}, {0, 12}, {kButtonWidth - 24, 66}));
    LocalLabel(caption, left ? "Hud_Bridge_Left" : "Hud_Bridge_Right", 52);
    return button;
}

}  // namespace

CrossBridgeDIrControl& BuildJumpButtons(GameMode mode) {
    RegisterArrow(kArrowLeft, true);
    RegisterArrow(kArrowRight, false);
    ko::GameObject& canvasObj = ko::GameObject::Create("JumpButtonsCanvas");
    canvasObj.SetActive(false);  // the control wakes with its buttons in place
    canvasObj.AddComponent<ko::Canvas>().sortingOrder = -1;
    ko::GameObject& node = hud_content::Widget("JumpButtons", canvasObj, hud_content::Fill());
    ko::Color face = hud_content::ColorsOf(mode).accent;
    auto& control = canvasObj.AddComponent<CrossBridgeDIrControl>();
    control.leftBtn = &JumpButton(node, "LeftBtn", true, face);
    control.rightBtn = &JumpButton(node, "RightBtn", false, face);
    canvasObj.SetActive(true);
    return control;
}

}  // namespace glass_bridge_content
