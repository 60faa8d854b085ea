/*
 * Builds the HUD's widgets in two steps. Widget creates a child object and copies a Box into its
 * RectTransform, then Panel, Picture, Label, LocalLabel or FaceButton adds the visible components
 * to that object. The component builders return a reference, so a caller can adjust the defaults
 * afterwards.
 */
#include "content/hud/hud_widgets.h"

#include "content/hud/hud_sprites.h"
#include "core/localization/label_local.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_system.h"

namespace hud_content {

Box At(ko::Vector2 anchor, ko::Vector2 position, ko::Vector2 size) {
    // Both anchors are the same point, so size is the real size and does not depend on the
    // parent's.
    return {anchor, anchor, anchor, position, size};
}

Box Centered(ko::Vector2 position, ko::Vector2 size) {
    return At({0.5f, 0.5f}, position, size);
}

Box Fill(float margin) {
    // The anchors span the parent, so the size is a difference from the parent's. A margin of 10
    // in a parent 400 wide gives 400 - 20 = 380, with 10 free on each side.
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * margin, -2 * margin}};
}

ko::GameObject& Widget(const std::string& name, ko::GameObject& parent, const Box& box) {
    ko::GameObject& obj = ko::GameObject::Create(name, &parent.transform());
    auto& rect = obj.AddComponent<ko::RectTransform>();
    rect.anchorMin = box.anchorMin;
    rect.anchorMax = box.anchorMax;
    rect.pivot = box.pivot;
    rect.anchoredPosition = box.position;
    rect.sizeDelta = box.size;
    return obj;
}

ko::Image& Panel(ko::GameObject& obj, ko::Color color, int radius) {
    auto& image = obj.AddComponent<ko::Image>();
    auto& ui = ko::Engine::Current().GetSystem<ko::UiSystem>();
    image.sprite = ui.roundedRectSprite();
    // A radius of 0 keeps the UI system's own sprite.
    if (radius > 0) {
        // One picture per corner size, shared by every panel that asks for it.
        std::string path = "UI/RoundedRect_" + std::to_string(radius);
        image.sprite = ko::Resources::Load<ko::Sprite>(path);
        if (!image.sprite) {
            image.sprite = ko::MakeRoundedRectSprite(radius);
            ko::Resources::Register<ko::Sprite>(path, image.sprite);
        }
    }
    image.type = ko::ImageType::Sliced;
    image.color = color;
    // Otherwise a decorative panel could take pointers meant for a button beneath it.
    image.raycastTarget = false;
    return image;
}

ko::Image& Picture(ko::GameObject& obj, const std::string& spritePath, ko::Color tint) {
    auto& image = obj.AddComponent<ko::Image>();
    image.sprite = HudSprite(spritePath);
    image.color = tint;
    image.raycastTarget = false;
    return image;
}

ko::Text& Label(ko::GameObject& obj, int fontSize, ko::TextAnchor anchor, ko::Color color) {
    auto& text = obj.AddComponent<ko::Text>();
    text.fontSize = fontSize;
    text.alignment = anchor;
    text.bold = true;
    text.color = color;
    text.outline = true;
    // Large text gets a thicker outline, so that it still shows at that size.
    text.outlineWidth = fontSize >= 90 ? 6.0f : 3.0f;
    text.wrap = false;
    return text;
}

ko::Text& LocalLabel(ko::GameObject& obj, const std::string& key, int fontSize, ko::TextAnchor anchor,
                     ko::Color color) {
    ko::Text& text = Label(obj, fontSize, anchor, color);
    auto& local = obj.AddComponent<LabelLocal>();
    local.key = key;
    local.sortLabel = true;  // long translations shrink to fit
    return text;
}

ko::Button& FaceButton(ko::GameObject& obj, ko::Color face) {
    ko::Image& image = Panel(obj, face);
    // Panel turned pointers off, so they have to be turned on again for the button's face.
    image.raycastTarget = true;
    return obj.AddComponent<ko::Button>();
}

}  // namespace hud_content
