#pragma once
// CPU-side pictures. The renderer uploads a texture when its version changes; code that
// edits pixels bumps the version. A generated picture nobody edited drops its pixels once
// uploaded and paints them again if something reads them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace ko {

// What a pixel holds: red, green, blue and alpha bytes, or one coverage byte of a white
// picture (glyphs: a quarter of the memory, here and in the rasteriser). Coverage pictures are
// drawn by the UI.
enum class PixelFormat : uint8_t { Rgba = 0, Coverage = 1 };

// A rectangle of texture pixels, y from the bottom row.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba;
    // width * height * BytesPerPixel(), rows bottom to top (the name is older than the
    // coverage format). A generated texture may not have made them yet, or may have dropped
    // them after upload: read them after EnsurePixels(). Writing them directly is followed by
    // Touch() or TouchRect().
    mutable std::vector<uint8_t> rgba;
    uint64_t version = 1;
    bool filterNearest = false;
    bool repeat = false;

    static std::shared_ptr<Texture> Create(std::string name, int w, int h, Color fill = Color::white());
    // A coverage picture, every pixel clear.
    static std::shared_ptr<Texture> CreateCoverage(std::string name, int w, int h);
    int BytesPerPixel() const { return format == PixelFormat::Coverage ? 1 : 4; }
    // A picture painted by `paint` (onto a clear canvas) when its pixels are first needed:
    // drawn, read or edited. A window run paints it at once; a headless run, which never
    // draws, only if something reads it.
    static std::shared_ptr<Texture> Generate(std::string name, int w, int h,
                                             std::function<void(Texture&)> paint,
                                             PixelFormat format = PixelFormat::Rgba);
    void SetPixel(int x, int y, Color c);
    // Sets every pixel from byte `fromByte` of rgba to the end (from a row's start: that row
    // and those above it).
    void Fill(size_t fromByte, Color c);
    Color GetPixel(int x, int y) const;
    void EnsurePixels() const;
    bool HasPixels() const { return !pending_; }
    void Touch() {
        edited_ = true;
        ++version;
        dirtyAll_ = true;
    }
    // Only `r` changed: the renderer then sends only that part of the picture again.
    void TouchRect(PixelRect r);
    // What changed since the last call, nullopt when it may be the whole picture; the
    // renderer asks as it uploads.
    std::optional<PixelRect> TakeDirty();
    // The renderer's copy is the one drawn: a generated picture that is as painted gives its
    // pixels back (they are painted again when read). False, keeping them, for any other.
    bool ReleasePixels();

private:
    mutable std::function<void(Texture&)> pending_;
    std::function<void(Texture&)> paint_;  // a generated picture's painter, kept to repaint
    bool painting_ = false;
    bool edited_ = false;  // changed after painting: the painter no longer makes these pixels
    bool dirtyAll_ = true;
    PixelRect dirty_;  // empty (w == 0) when nothing changed
};
using TexturePtr = std::shared_ptr<Texture>;

// A region of a texture, with a nine-slice border in pixels for rounded panels.
struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect uv{0, 0, 1, 1};
    Vector2 size;    // pixels
    Vector4 border;  // left, bottom, right, top, in pixels of the sprite
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace ko
