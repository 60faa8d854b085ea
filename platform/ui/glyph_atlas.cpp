/*
 * Packs one-byte coverage bitmaps into a single texture on shelves: Add fills the current shelf
 * from left to right, opens the next above it when the width runs out, and calls Grow when the
 * height does. When Grow refuses, Add returns nullopt and the caller may Clear, which makes every
 * earlier region stale.
 */
#include "platform/ui/glyph_atlas.h"

#include <algorithm>

namespace ko {

namespace {
constexpr int kPad = 1;  // keeps neighbours out of each other's filtering
}  // namespace

GlyphAtlas::GlyphAtlas(int width, int startHeight, int maxHeight)
    : texture_(Texture::CreateCoverage("glyph atlas", width, startHeight)),
      startHeight_(startHeight),
      maxHeight_(std::max(startHeight, maxHeight)) {}

void GlyphAtlas::Clear() {
    int width = texture_->width;
    // The assignment below overwrites the version too, so it is saved and moved on by one to keep
    // rising across a clear.
    uint64_t version = texture_->version;
    *texture_ = *Texture::CreateCoverage("glyph atlas", width, startHeight_);
    texture_->version = version + 1;
    shelfX_ = shelfY_ = shelfH_ = 0;
}

bool GlyphAtlas::Grow() {
    if (texture_->height * 2 > maxHeight_) return false;
    int oldHeight = texture_->height;
    texture_->height = oldHeight * 2;
    // Rows run bottom to top, so the new (clear) rows go on the end.
    texture_->rgba.resize(static_cast<size_t>(texture_->width) * static_cast<size_t>(texture_->height), 0);
    texture_->Touch();  // a new size goes up whole
    return true;
}

std::optional<AtlasRegion> GlyphAtlas::Add(int w, int h, const uint8_t* coverage, int pitch) {
    if (w <= 0 || h <= 0 || w + kPad > texture_->width) return std::nullopt;
    if (shelfX_ + w + kPad > texture_->width) {  // next shelf
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    while (shelfY_ + h + kPad > texture_->height)
        if (!Grow()) return std::nullopt;
    AtlasRegion r{shelfX_, shelfY_, w, h};
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h + kPad);
    for (int row = 0; row < h; ++row) {
        const uint8_t* src = coverage + static_cast<size_t>(row) * static_cast<size_t>(pitch);
        // Coverage comes top row first: with r.y = 10 and h = 3, row 0 lands at 12 and row 2 at
        // 10.
        int ty = r.y + (h - 1 - row);
        std::copy(
            src, src + w,
            texture_->rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(ty) * texture_->width +
                                                                 static_cast<size_t>(r.x)));
    }
    texture_->TouchRect({r.x, r.y, w, h});  // only the new glyph goes up
    return r;
}

// Depends on the current height, so a Grow changes the result: y = 256 gives 0.5 at height 512 and
// 0.25 at 1024.
Rect GlyphAtlas::Uv(const AtlasRegion& r) const {
    float w = static_cast<float>(texture_->width), h = static_cast<float>(texture_->height);
    return {r.x / w, r.y / h, r.w / w, r.h / h};
}

}  // namespace ko
