#pragma once
// A UTF-8 label in the widget's rectangle: font size in canvas units, colour, alignment,
// bold, rich-text markup (see rich_text.h), wrapping at the rectangle's width and an optional
// dark outline for texts over the scene. Texts take no pointers unless raycastTarget is set.
#include <cstdint>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

namespace ko {

enum class TextAnchor : uint8_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

class Font;

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool richText = true;
    bool wrap = true;  // else lines run past the rectangle
    float lineSpacing = 1.0f;
    bool outline = false;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
    float outlineWidth = 3.0f;  // canvas units

    // The text as shown: markup removed.
    std::string displayedText() const;
    // The width of the widest line without wrapping, in canvas units.
    float GetPreferredWidth() const;
    // The height of all lines, wrapped at the current width.
    float GetPreferredHeight() const;

    void Populate(UiDrawContext& ctx, const UiFrame& frame, Color tint) override;

private:
    Font& font() const;
    TextStyle style() const;
};

}  // namespace ko
