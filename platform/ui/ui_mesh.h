#pragma once
// Writes screen-space polygons into a UiDrawList: consecutive polygons with the same texture
// share one draw command, and everything is clipped to the current clip rectangle (the
// masks above the widget being drawn).
#include <optional>

#include "platform/render/ui_draw_list.h"

namespace ko {

class Font;

class UiMeshBuilder {
public:
    explicit UiMeshBuilder(UiDrawList& out) : out_(out) {}

    void SetClip(std::optional<Rect> clip) { clip_ = clip; }
    const std::optional<Rect>& clip() const { return clip_; }

    // A convex polygon, corners in order, drawn as a fan.
    void AddPolygon(const TexturePtr& texture, const UiVertex* corners, size_t count);
    // Corners bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const TexturePtr& texture, const UiVertex& bl, const UiVertex& br, const UiVertex& tr,
                 const UiVertex& tl);

private:
    void Emit(const TexturePtr& texture, const UiVertex* corners, size_t count);

    UiDrawList& out_;
    std::optional<Rect> clip_;
};

// What a widget draws with.
struct UiDrawContext {
    UiMeshBuilder& mesh;
    Font& font;
};

Color Multiply(Color a, Color b);

}  // namespace ko
