/*
 * Measures and draws a label. The text is parsed into styled characters, laid out into lines in
 * canvas units and, in Populate, turned into one atlas quad per glyph that has an image. The
 * measuring calls use the same parse and layout, passing a width of 0 where lines must not wrap.
 * No layout is kept between calls, so changed fields take effect at the next one.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_system.h"

namespace ko {

namespace {

// TextAnchor counts row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1 gives 0.5 here and
// 7 / 3 = 2 gives 1 in AlignY. Renumbering the enum would break both.
float AlignX(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}  // 0 left .. 1 right
float AlignY(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}  // 0 top .. 1 bottom

}  // namespace

// A size below 1 (bad data) draws and measures as 1.
TextStyle Text::style() const {
    return {std::max(1, fontSize), bold, color};
}

Font& Text::font() const {
    return Engine::Current().GetSystem<UiSystem>().font();
}

std::string Text::displayedText() const {
    return richText ? StripRichText(text) : text;
}

float Text::GetPreferredWidth() const {
    TextStyle base = style();
    return LayoutText(ParseRichText(text, base, richText), font(), 0.0f, lineSpacing, base).width;
}

float Text::GetPreferredHeight() const {
    TextStyle base = style();
    float width = 0.0f;
    if (wrap)
        if (auto* rt = GetComponent<RectTransform>()) width = rt->rect().width;
    return LayoutText(ParseRichText(text, base, richText), font(), width, lineSpacing, base).height;
}

void Text::Populate(UiDrawContext& ctx, const UiFrame& frame, Color tint) {
    if (text.empty()) return;
    Color base = Multiply(color, tint);
    // This also hides spans whose <color> tag sets an alpha of its own.
    if (base.a <= 0.0f) return;
    TextStyle style = this->style();
    const Rect& r = frame.rect;
    TextLayout layout =
        LayoutText(ParseRichText(text, style, richText), ctx.font, wrap ? r.width : 0.0f, lineSpacing, style);

    // For middle alignment, a 40-unit layout in a 100-unit rectangle starts 30 below the upper
    // edge; a taller layout spills over equally at both ends.
    float top = r.y + r.height - (r.height - layout.height) * AlignY(alignment);
    float pxPerUnit = frame.toScreen.scaleX();
    if (pxPerUnit <= 0.0f) return;
    const TexturePtr& atlas = ctx.font.atlas().texture();
    bool snap = frame.toScreen.axisAligned();

    auto drawPass = [&](Vector2 offset, const Color* override) {
        for (const LaidLine& line : layout.lines) {
            float left = r.x + (r.width - line.width) * AlignX(alignment);
            for (const LaidGlyph& g : line.glyphs) {
                int px = std::max(1, static_cast<int>(std::lround(g.ch.size * pxPerUnit)));
                const GlyphImage* img = ctx.font.Glyph(g.ch.cp, px, g.ch.bold);
                if (!img || img->empty) continue;
                // Uses the rounded px, not pxPerUnit: size 30 at 1.25 pixels per unit asks for a
                // 38-pixel glyph, so k is 38 / 30, and dividing by it brings the image back to
                // canvas units.
                float k = static_cast<float>(px) / static_cast<float>(g.ch.size);  // glyph pixels per unit
                Vector2 pen(left + g.x + offset.x, top + line.baseline + offset.y);
                float x0 = pen.x + img->offsetX / k, y1 = pen.y + img->offsetTop / k;
                float x1 = x0 + img->region.w / k, y0 = y1 - img->region.h / k;
                Vector2 s0 = frame.ToScreen({x0, y0});
                Vector2 shift;
                // The whole quad shifts by the rounding of one corner, so glyphs land on whole
                // pixels without changing size.
                if (snap) shift = Vector2(std::round(s0.x), std::round(s0.y)) - s0;
                Rect uv = ctx.font.atlas().Uv(img->region);
                Color c = override ? *override : Multiply(g.ch.color, tint);
                auto v = [&](float x, float y, float u, float w) {
                    return UiVertex{frame.ToScreen({x, y}) + shift, {u, w}, c};
                };
                ctx.mesh.AddQuad(atlas, v(x0, y0, uv.x, uv.y), v(x1, y0, uv.x + uv.width, uv.y),
                                 v(x1, y1, uv.x + uv.width, uv.y + uv.height),
                                 v(x0, y1, uv.x, uv.y + uv.height));
            }
        }
    };

    if (outline && outlineWidth > 0.0f) {
        // Four overlapping copies make the outline: each gets the alpha that lets their union
        // fade as the glyphs do. Scaling each copy by the fade would leave a dark halo behind
        // faint glyphs (four copies at 30% cover 76%).
        Color oc = outlineColor;
        float full = 1.0f - std::pow(1.0f - mathf::Clamp01(oc.a), 4.0f);
        // Solves for the alpha whose four-fold union is full times the fade: an outline alpha of
        // 0.85 gives full of about 0.9995, and at half fade each copy gets about 0.16.
        oc.a = 1.0f - std::pow(1.0f - full * mathf::Clamp01(base.a), 0.25f);
        float o = outlineWidth;
        const Vector2 offsets[4] = {{o, o}, {-o, o}, {o, -o}, {-o, -o}};
        for (Vector2 off : offsets) drawPass(off, &oc);
    }
    // The fill comes after every outline copy, so no glyph is covered by its neighbour's outline.
    drawPass({}, nullptr);
}

}  // namespace ko
