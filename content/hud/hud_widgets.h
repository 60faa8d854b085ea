#pragma once
// Small builders for the HUD's widget tree: a rectangle, a rounded dark panel, a label with
// the HUD's look (bold, dark outline), a translated label, an icon, a button.
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace hud_content {

// Anchors, pivot, anchored position and size, in reference-canvas pixels.
struct Box {
    ko::Vector2 anchorMin{0.5f, 0.5f};
    ko::Vector2 anchorMax{0.5f, 0.5f};
    ko::Vector2 pivot{0.5f, 0.5f};
    ko::Vector2 position;
    ko::Vector2 size{100, 100};
};

// A box anchored and pivoted at one point of its parent (0..1 each way).
Box At(ko::Vector2 anchor, ko::Vector2 position, ko::Vector2 size);
// Centred in the parent.
Box Centered(ko::Vector2 position, ko::Vector2 size);
// Covers the parent, inset by `margin` on every side.
Box Fill(float margin = 0);

ko::GameObject& Widget(const std::string& name, ko::GameObject& parent, const Box& box);
// A rounded rectangle tinted `color` (85 % opaque dark unless told otherwise); it takes no
// pointers unless it belongs to a button.
ko::Image& Panel(ko::GameObject& obj, ko::Color color, int radius = 0);
ko::Image& Picture(ko::GameObject& obj, const std::string& spritePath, ko::Color tint = ko::Color::white());
ko::Text& Label(ko::GameObject& obj, int fontSize, ko::TextAnchor anchor = ko::TextAnchor::MiddleCenter,
                ko::Color color = ko::Color::white());
// A label that shows the text of `key` in the current language and follows language changes.
ko::Text& LocalLabel(ko::GameObject& obj, const std::string& key, int fontSize,
                     ko::TextAnchor anchor = ko::TextAnchor::MiddleCenter,
                     ko::Color color = ko::Color::white());
// A rounded button with a coloured face; the face takes the pointers.
ko::Button& FaceButton(ko::GameObject& obj, ko::Color face);

}  // namespace hud_content
