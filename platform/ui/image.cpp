/*
 * Turns a widget's rectangle into textured, tinted polygons for the UI mesh. Populate picks the
 * path by type: a bordered sliced image becomes up to nine quads, a filled one a cut rectangle or
 * a fan around the centre, and the rest a single quad. All paths work in the frame's own
 * coordinates and draw through Painter, which converts points to the screen and supplies texture
 * coordinates and colour.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/rect_transform.h"

namespace ko {

namespace {

// Holds references to the context and the frame, so it must not outlive the Populate call that
// made it.
struct Painter {
    UiDrawContext& ctx;
    const UiFrame& frame;
    TexturePtr texture;
    Rect uv;
    Color color;

    // Texture coordinates that stretch the sprite over the whole rectangle.
    Vector2 UvAt(Vector2 p) const {
        const Rect& r = frame.rect;
        // For a rectangle at x 100 with width 200, a point at 150 gives u = 0.25. A zero width or
        // height gives 0 instead of a division by zero.
        float u = r.width != 0 ? (p.x - r.x) / r.width : 0.0f;
        float v = r.height != 0 ? (p.y - r.y) / r.height : 0.0f;
        return {uv.x + u * uv.width, uv.y + v * uv.height};
    }
    UiVertex At(Vector2 p, Vector2 texUv) const { return {frame.ToScreen(p), texUv, color}; }
    UiVertex At(Vector2 p) const { return At(p, UvAt(p)); }

    void Quad(float x0, float y0, float x1, float y1, Rect quv) {
        // Drops empty and inverted quads, so callers need not test for them; Sliced relies on this
        // for borders of zero.
        if (x1 <= x0 || y1 <= y0) return;
        ctx.mesh.AddQuad(texture, At({x0, y0}, {quv.x, quv.y}), At({x1, y0}, {quv.x + quv.width, quv.y}),
                         At({x1, y1}, {quv.x + quv.width, quv.y + quv.height}),
                         At({x0, y1}, {quv.x, quv.y + quv.height}));
    }
    // A part of the rectangle showing the matching part of the sprite.
    void Part(float x0, float y0, float x1, float y1) {
        // The texture is cut along with the rectangle, so a half-filled image shows half of the
        // sprite instead of squeezing all of it in.
        Vector2 a = UvAt({x0, y0}), b = UvAt({x1, y1});
        Quad(x0, y0, x1, y1, {a.x, a.y, b.x - a.x, b.y - a.y});
    }
    void Triangle(Vector2 a, Vector2 b, Vector2 c) {
        UiVertex v[3] = {At(a), At(b), At(c)};
        ctx.mesh.AddPolygon(texture, v, 3);
    }
};

// Where a ray from the rectangle's centre at `degrees` leaves it.
Vector2 BoundaryPoint(const Rect& r, float degrees) {
    float rad = degrees * kDeg2Rad;
    Vector2 dir(std::cos(rad), std::sin(rad));
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // tx and ty are the distances along the ray to a vertical and a horizontal side, and the
    // nearer one is the exit. In a 200 x 100 rectangle at 45 degrees they are about 141 and 71, so
    // the ray leaves through the top, 50 right of the centre. A ray parallel to a side gets a huge
    // distance, which leaves the choice to the other.
    float tx = std::fabs(dir.x) > 1e-6f ? hw / std::fabs(dir.x) : 1e30f;
    float ty = std::fabs(dir.y) > 1e-6f ? hh / std::fabs(dir.y) : 1e30f;
    return r.center() + dir * std::min(tx, ty);
}

void Sliced(Painter& p, const Sprite& s) {
    const Rect& r = p.frame.rect;
    float l = s.border.x, b = s.border.y, rt = s.border.z, t = s.border.w;
    if (l + rt > r.width && l + rt > 0) {  // too narrow for the border: shrink it evenly
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20 and the middle
        // column has no width left.
        float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    float sw = s.size.x > 0 ? s.size.x : 1.0f, sh = s.size.y > 0 ? s.size.y : 1.0f;
    const Rect& uv = p.uv;
    float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
    float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    // The texture cuts use the full border, not the shrunk one, so a narrow widget shows whole
    // corners scaled down. A border of 16 on a sprite 64 wide cuts at a quarter of the uv width.
    float us[4] = {uv.x, uv.x + s.border.x / sw * uv.width, uv.x + uv.width - s.border.z / sw * uv.width,
                   uv.x + uv.width};
    float vs[4] = {uv.y, uv.y + s.border.y / sh * uv.height, uv.y + uv.height - s.border.w / sh * uv.height,
                   uv.y + uv.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            p.Quad(xs[i], ys[j], xs[i + 1], ys[j + 1], {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
}

// Covers the swept part with triangles from the centre. The sweep is split at the corners because
// the outline is straight only between them; one triangle across a corner would cut it off.
void Radial(Painter& p, float amount, int origin, bool clockwise) {
    const Rect& r = p.frame.rect;
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)];
    float dir = clockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    std::vector<float> stops = {0.0f};
    Vector2 c = r.center();
    Vector2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (Vector2 k : corners) {
        float a = std::atan2(k.y - c.y, k.x - c.x) * kRad2Deg;
        // The corner's angle measured from the start in the direction of the sweep, 0 to 360. In a
        // square filled clockwise from the bottom by half, the corners come out at 45, 315, 225
        // and 135; those below the sweep of 180 are kept, giving the stops 0, 45, 135, 180 and
        // three triangles.
        float s = mathf::Repeat((a - start) * dir, 360.0f);
        if (s > 0.0f && s < sweep) stops.push_back(s);
    }
    stops.push_back(sweep);
    // The corners are visited in a fixed order that need not match the sweep.
    std::sort(stops.begin(), stops.end());
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        Vector2 a = BoundaryPoint(r, start + dir * stops[i]);
        Vector2 b = BoundaryPoint(r, start + dir * stops[i + 1]);
        if (clockwise)
            p.Triangle(c, b, a);  // counter-clockwise winding on the screen
        else
            p.Triangle(c, a, b);
    }
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = GetComponent<RectTransform>()) rt->SetSize(sprite->size);
}

void Image::Populate(UiDrawContext& ctx, const UiFrame& frame, Color tint) {
    Painter p{ctx, frame, sprite ? sprite->texture : nullptr, sprite ? sprite->uv : Rect{0, 0, 1, 1},
              Multiply(color, tint)};
    if (p.color.a <= 0.0f) return;
    const Rect& r = frame.rect;
    bool bordered = sprite && (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 ||
                               sprite->border.w > 0);
    switch (type) {
        case ImageType::Sliced:
            // A sliced image without a sprite or border falls through to the single quad at the
            // end.
            if (bordered) {
                Sliced(p, *sprite);
                return;
            }
            break;
        case ImageType::Filled: {
            float f = fillAmount_;
            if (f <= 0.0f) return;
            if (fillMethod == FillMethod::Horizontal) {
                float w = r.width * f;
                // Any origin other than Right, even a value outside the enum, fills from the left;
                // Vertical treats Bottom the same way.
                if (fillOrigin == static_cast<int>(OriginHorizontal::Right))
                    p.Part(r.x + r.width - w, r.y, r.x + r.width, r.y + r.height);
                else
                    p.Part(r.x, r.y, r.x + w, r.y + r.height);
            } else if (fillMethod == FillMethod::Vertical) {
                float h = r.height * f;
                if (fillOrigin == static_cast<int>(OriginVertical::Top))
                    p.Part(r.x, r.y + r.height - h, r.x + r.width, r.y + r.height);
                else
                    p.Part(r.x, r.y, r.x + r.width, r.y + h);
            } else {
                Radial(p, f, fillOrigin, fillClockwise);
            }
            return;
        }
        case ImageType::Simple:
            break;
    }
    p.Part(r.x, r.y, r.x + r.width, r.y + r.height);
}

}  // namespace ko
