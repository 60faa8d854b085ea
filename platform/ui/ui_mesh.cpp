/*
 * Turns convex polygons into indexed triangles at the end of a shared draw list. AddPolygon hands
 * a polygon straight to Emit when no clip rectangle is set or all corners lie inside it, and
 * otherwise trims it against the four edges in turn. Emit extends the last draw command or opens a
 * new one; as it compares with the last one only, drawing order is kept and each change of texture
 * costs a command.
 */
#include "platform/ui/ui_mesh.h"

#include <vector>

namespace ko {

namespace {

UiVertex Lerp(const UiVertex& a, const UiVertex& b, float t) {
    return {Vector2::Lerp(a.pos, b.pos, t), Vector2::Lerp(a.uv, b.uv, t), Color::Lerp(a.color, b.color, t)};
}

// Keeps the part of the polygon where side(v) >= 0 (Sutherland-Hodgman, one edge).
template <typename Side>
std::vector<UiVertex> ClipEdge(const std::vector<UiVertex>& in, Side side) {
    std::vector<UiVertex> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const UiVertex& a = in[i];
        const UiVertex& b = in[(i + 1) % in.size()];
        float sa = side(a.pos), sb = side(b.pos);
        if (sa >= 0) out.push_back(a);
        // The edge crosses the border, so a new corner goes there with its colour and texture
        // coordinates blended too: sides 3 and -1 give t = 3 / 4. The signs differ here, so the
        // divisor is not zero.
        if ((sa >= 0) != (sb >= 0)) out.push_back(Lerp(a, b, sa / (sa - sb)));
    }
    return out;
}

}  // namespace

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void UiMeshBuilder::AddQuad(const TexturePtr& texture, const UiVertex& bl, const UiVertex& br,
                            const UiVertex& tr, const UiVertex& tl) {
    UiVertex corners[4] = {bl, br, tr, tl};
    AddPolygon(texture, corners, 4);
}

void UiMeshBuilder::AddPolygon(const TexturePtr& texture, const UiVertex* corners, size_t count) {
    if (count < 3) return;
    if (!clip_) {
        Emit(texture, corners, count);
        return;
    }
    const Rect& c = *clip_;
    bool inside = true;
    for (size_t i = 0; i < count && inside; ++i) inside = c.Contains(corners[i].pos);
    if (inside) {
        Emit(texture, corners, count);
        return;
    }
    std::vector<UiVertex> poly(corners, corners + count);
    poly = ClipEdge(poly, [&](Vector2 p) { return p.x - c.x; });
    poly = ClipEdge(poly, [&](Vector2 p) { return c.x + c.width - p.x; });
    poly = ClipEdge(poly, [&](Vector2 p) { return p.y - c.y; });
    poly = ClipEdge(poly, [&](Vector2 p) { return c.y + c.height - p.y; });
    // A polygon beyond one edge loses all its corners at that cut, and the later cuts pass the
    // empty list on.
    if (poly.size() >= 3) Emit(texture, poly.data(), poly.size());
}

void UiMeshBuilder::Emit(const TexturePtr& texture, const UiVertex* corners, size_t count) {
    if (out_.commands.empty() || out_.commands.back().texture != texture) {
        UiDrawCmd cmd;
        cmd.texture = texture;
        cmd.firstIndex = static_cast<uint32_t>(out_.indices.size());
        out_.commands.push_back(cmd);
    }
    // Indices count from the start of the whole vertex list, so the offset must be taken before
    // the insert.
    auto base = static_cast<uint32_t>(out_.vertices.size());
    out_.vertices.insert(out_.vertices.end(), corners, corners + count);
    // Four corners give the triangles 0-1-2 and 0-2-3.
    for (uint32_t i = 1; i + 1 < count; ++i) {
        out_.indices.push_back(base);
        out_.indices.push_back(base + i);
        out_.indices.push_back(base + i + 1);
    }
    out_.commands.back().indexCount =
        static_cast<uint32_t>(out_.indices.size()) - out_.commands.back().firstIndex;
}

}  // namespace ko
