#pragma once
// One coverage texture (a byte a pixel: white with that alpha) that holds rendered glyphs,
// packed in shelves from the bottom row up. It grows in height as glyphs arrive, up to a
// limit; a new glyph marks only its own rectangle for upload.
#include <cstdint>
#include <optional>

#include "platform/render/texture.h"

namespace ko {

struct AtlasRegion {
    int x = 0, y = 0, w = 0, h = 0;  // texture pixels, y from the bottom
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int width = 1024, int startHeight = 256, int maxHeight = 4096);

    // Places a w x h coverage bitmap given with its rows top to bottom (`pitch` bytes apart);
    // nullopt when it does not fit even at the largest size.
    std::optional<AtlasRegion> Add(int w, int h, const uint8_t* coverage, int pitch);
    // Drops every glyph and shrinks back to the starting size.
    void Clear();

    const TexturePtr& texture() const { return texture_; }
    // Texture coordinates of a region (they change when the atlas grows).
    Rect Uv(const AtlasRegion& r) const;

private:
    bool Grow();

    TexturePtr texture_;
    int startHeight_;
    int maxHeight_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

}  // namespace ko
