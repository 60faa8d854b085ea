#pragma once
// The UI's type face: a chain of system faces tried in order for each character (a Latin and
// Cyrillic face first, then faces for Chinese and Japanese, and for Korean), and a bold chain
// of bold files or emboldened regular ones. Faces open on first use; sizes are
// in pixels per em (canvas units for the UI). Measuring needs no window. Glyphs are rendered
// into a shared atlas texture only when a text is drawn.
//
// Without any face on the system every character measures with a fixed advance (half an em,
// a full em for wide East Asian characters) and nothing is drawn; a warning says so once.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/glyph_atlas.h"

namespace ko {

struct FontFile {
    FontFile(std::string p, bool embolden_ = false, bool hangul_ = false)
        : path(std::move(p)), embolden(embolden_), hangul(hangul_) {}
    FontFile(const char* p, bool embolden_ = false, bool hangul_ = false)
        : path(p), embolden(embolden_), hangul(hangul_) {}
    std::string path;
    bool embolden = false;  // draw heavier than the file is
    // The Korean face: it draws Hangul even where an earlier face of the chain also has it
    // (the Chinese fallback's Hangul is thin and has no true bold).
    bool hangul = false;
};

struct FontFaces {
    std::vector<FontFile> regular;  // tried in order per character
    std::vector<FontFile> bold;     // empty: the regular chain emboldened
    // From Debian's font packages: DejaVu Sans (Latin, Cyrillic), Droid Sans Fallback
    // (Chinese, Japanese), Nanum Gothic and, for bold, Nanum Square Round (Korean); Noto Sans
    // CJK where it is installed.
    static FontFaces SystemDefault();
};

struct FontMetrics {
    float ascent = 0;      // above the baseline
    float descent = 0;     // below it (negative)
    float lineHeight = 0;  // baseline to baseline
};

// A rendered glyph: where it sits in the atlas and where relative to the pen, in the pixels
// it was rendered at.
struct GlyphImage {
    AtlasRegion region;
    float offsetX = 0;    // from the pen to the bitmap's left edge
    float offsetTop = 0;  // from the baseline up to the bitmap's top edge
    bool empty = true;    // nothing to draw (a space)
};

class Font {
public:
    explicit Font(FontFaces faces = FontFaces::SystemDefault());
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // At least one face opened.
    bool hasFaces();
    // File names of the faces that opened, in the order they are tried.
    std::vector<std::string> faceNames();

    // The advance width of one character at `size` pixels per em.
    float Advance(char32_t cp, int size, bool bold);
    // The sum of the advance widths of every character of a plain UTF-8 text.
    float MeasureAdvances(std::string_view utf8, int size, bool bold);
    // Some face has a real glyph for the character (not the missing-glyph box).
    bool HasGlyph(char32_t cp);
    FontMetrics Metrics(int size, bool bold);

    // Renders (once) and returns the glyph at `pixelSize`; nullptr when nothing can be drawn.
    const GlyphImage* Glyph(char32_t cp, int pixelSize, bool bold);
    const GlyphAtlas& atlas() const;
    // Changes when the atlas was cleared to make room (earlier regions are then stale).
    uint64_t atlasGeneration() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ko
