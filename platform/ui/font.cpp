/*
 * Measures characters and renders them into a glyph atlas through SDL_ttf, which is loaded at run
 * time. The first query that needs a face runs EnsureOpen, which builds a regular and a bold
 * chain. FaceFor then picks a face per character, MetricFace falls back to the chain's first face,
 * and Advance, Metrics and Glyph set that face to the wanted size before asking it anything. Their
 * results are cached under Key. The glyph cache and the atlas belong together: when one is emptied
 * the other must be too.
 */
#include "platform/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/shared_library.h"
#include "platform/ui/utf8.h"

namespace ko {

namespace {

// Sizes are clamped to this range before a key is built, so they fit the bits Key gives them: 0 is
// served as 1, and 600 as 512.
constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

// Full-width East Asian ranges. They matter only to FixedAdvance; an opened face reports its own
// widths.
bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// Characters that take no room: controls and zero-width marks.
bool IsZeroWidth(char32_t cp) {
    // The first range holds tab and newline, so they add nothing to a measured text and Glyph
    // returns nullptr for them.
    return cp < 0x20 || cp == 0x7F || (cp >= 0x200B && cp <= 0x200F) || cp == 0xFEFF;
}

// At size 20 a Latin letter gives 10 and a Hangul syllable 20.
float FixedAdvance(char32_t cp, int size) {
    if (IsZeroWidth(cp)) return 0.0f;
    return static_cast<float>(size) * (IsWide(cp) ? 1.0f : 0.5f);
}

// Syllables, jamo and compatibility jamo: the characters for which FaceFor tries the Hangul face
// before the chain.
bool IsHangul(char32_t cp) {
    return (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F);
}

// SDL_ttf, loaded when the first font opens: a run that shows and measures no text never
// loads it, nor the font engines it pulls in.
struct Ttf {
    // decltype takes only the type from the header and makes no reference to the function itself,
    // so the program does not have to be linked against SDL_ttf.
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontSize) SetFontSize = nullptr;
    decltype(&TTF_SetFontStyle) SetFontStyle = nullptr;
    decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
    decltype(&TTF_GlyphMetrics32) GlyphMetrics32 = nullptr;
    decltype(&TTF_FontAscent) FontAscent = nullptr;
    decltype(&TTF_FontDescent) FontDescent = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_RenderGlyph32_Blended) RenderGlyph32_Blended = nullptr;
    std::string error;  // empty when every function was found

    Ttf() {
        // Static, so the library object outlives this constructor and the pointers taken from it.
        static SharedLibrary lib({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"});
        // The chain stops at the first function not found and leaves the later pointers null;
        // EnsureOpen checks error before it calls any of them.
        bool all = lib.Get(Init, "TTF_Init") && lib.Get(Quit, "TTF_Quit") &&
                   lib.Get(OpenFont, "TTF_OpenFont") && lib.Get(CloseFont, "TTF_CloseFont") &&
                   lib.Get(SetFontSize, "TTF_SetFontSize") && lib.Get(SetFontStyle, "TTF_SetFontStyle") &&
                   lib.Get(GlyphIsProvided32, "TTF_GlyphIsProvided32") &&
                   lib.Get(GlyphMetrics32, "TTF_GlyphMetrics32") && lib.Get(FontAscent, "TTF_FontAscent") &&
                   lib.Get(FontDescent, "TTF_FontDescent") && lib.Get(FontLineSkip, "TTF_FontLineSkip") &&
                   lib.Get(RenderGlyph32_Blended, "TTF_RenderGlyph32_Blended");
        if (!all) error = lib.error();
    }
};

// Only used past EnsureOpen's check, so the functions are there.
const Ttf& FontLib() {
    static const Ttf ttf;
    return ttf;
}

// Packs bold into bit 0, the size into the bits from 1 and the character into those from 20. The
// largest size, 512, shifts to 1024, far below bit 20, so fields cannot overlap. 'A' (65) at size
// 32 in bold gives 68157440 + 64 + 1 = 68157505.
uint64_t Key(char32_t cp, int size, bool bold) {
    return (static_cast<uint64_t>(cp) << 20) | (static_cast<uint64_t>(size) << 1) | (bold ? 1u : 0u);
}

struct TtfFont {
    TTF_Font* font = nullptr;
    std::string path;
    int size = 0;
    ~TtfFont() {
        if (font) FontLib().CloseFont(font);
    }
    // One open face serves all sizes, so call this before each query or render. The size is
    // recorded only when the change succeeds; after a failure the next call tries again.
    void SetSize(int s) {
        if (s != size && FontLib().SetFontSize(font, s) == 0) size = s;
    }
};

}  // namespace

FontFaces FontFaces::SystemDefault() {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    const std::string droid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    const std::string nanum = "/usr/share/fonts/truetype/nanum/";
    const std::string noto = "/usr/share/fonts/opentype/noto/";
    // A plain path becomes a FontFile with both flags off; the braces give embolden, then hangul.
    // List order is the order of preference for characters that several faces have.
    return {{dejavu + "DejaVuSans.ttf",
             droid,
             {nanum + "NanumGothic.ttf", false, true},
             noto + "NotoSansCJK-Regular.ttc"},
            {dejavu + "DejaVuSans-Bold.ttf",
             {droid, true},
             // Nanum's rounded bold, drawn heavier: its Hangul stands as bold as DejaVu's Latin beside it.
             {nanum + "NanumSquareRoundB.ttf", true, true},
             {nanum + "NanumGothicBold.ttf"},
             noto + "NotoSansCJK-Bold.ttc"}};
}

struct Font::Impl {
    FontFaces files;
    bool opened = false;
    bool ttfStarted = false;
    std::vector<std::unique_ptr<TtfFont>> faces;
    // Borrowed pointers into `faces`. Each face has its own heap allocation, so they stay valid
    // while that vector grows, and both chains may name the same face.
    std::vector<TtfFont*> regularChain, boldChain;
    TtfFont* hangulRegular = nullptr;
    TtfFont* hangulBold = nullptr;
    std::unordered_map<uint64_t, TtfFont*> faceFor;  // (cp, bold) -> face, nullptr: none has it
    std::unordered_map<uint64_t, float> advances;
    std::unordered_map<uint64_t, FontMetrics> metrics;
    std::unordered_map<uint64_t, GlyphImage> glyphs;
    GlyphAtlas atlas;
    uint64_t generation = 0;

    ~Impl() {
        // Faces must close while SDL_ttf is still running. Left to the member's own destruction,
        // they would close after Quit.
        faces.clear();
        if (ttfStarted) FontLib().Quit();
    }

    TtfFont* Open(const std::string& path, bool emboldened) {
        std::error_code ec;
        // A file that is not installed is an ordinary case and is skipped without a warning; only
        // one that exists but will not open is reported.
        if (!std::filesystem::exists(path, ec)) return nullptr;
        TTF_Font* f = FontLib().OpenFont(path.c_str(), 32);
        if (!f) {
            Debug::LogWarning(Format("ui: cannot open font {0}: {1}", path, SDL_GetError()));
            return nullptr;
        }
        // The style sticks to the open handle, so a file used both plain and emboldened is opened
        // twice.
        if (emboldened) FontLib().SetFontStyle(f, TTF_STYLE_BOLD);
        auto face = std::make_unique<TtfFont>();
        face->font = f;
        face->path = path;
        face->size = 32;
        faces.push_back(std::move(face));
        return faces.back().get();
    }

    void EnsureOpen() {
        if (opened) return;
        // Set before anything can fail, so a failed start is neither retried nor reported again by
        // this Font.
        opened = true;
        if (!FontLib().error.empty() || FontLib().Init() != 0) {
            Debug::LogWarning(Format("ui: the font library did not start ({0}); texts use a fixed advance",
                                     FontLib().error.empty() ? SDL_GetError() : FontLib().error));
            return;
        }
        ttfStarted = true;
        auto add = [this](const FontFile& file, bool embolden, std::vector<TtfFont*>& chain,
                          TtfFont*& hangul) {
            TtfFont* f = Open(file.path, embolden);
            if (!f) return;
            chain.push_back(f);
            // The first face marked hangul that opens wins; it also stays in the chain for its
            // other characters.
            if (file.hangul && !hangul) hangul = f;
        };
        for (const FontFile& file : files.regular) add(file, file.embolden, regularChain, hangulRegular);
        for (const FontFile& file : files.bold) add(file, file.embolden, boldChain, hangulBold);
        if (files.bold.empty())
            for (const FontFile& file : files.regular) add(file, true, boldChain, hangulBold);
        // Without an opened Hangul face in the bold chain, bold Hangul uses the regular one.
        if (!hangulBold) hangulBold = hangulRegular;
        // Each chain stands in for an empty other one. Afterwards both are empty or both filled,
        // which is why testing regularChain alone is enough below and in hasFaces.
        if (regularChain.empty()) regularChain = boldChain;
        if (boldChain.empty()) boldChain = regularChain;
        if (regularChain.empty()) {
            std::string looked;
            for (const FontFile& file : files.regular) looked += (looked.empty() ? "" : ", ") + file.path;
            Debug::LogWarning(
                Format("ui: no font face found (looked for {0}); texts are measured with a fixed "
                       "advance and not drawn",
                       looked));
            return;
        }
        std::string names;
        for (const TtfFont* f : regularChain)
            names += (names.empty() ? "" : ", ") + std::filesystem::path(f->path).filename().string();
        Debug::Log(Format("ui: fonts {0}", names));
    }

    // The face that draws `cp`; nullptr when no face has it.
    TtfFont* FaceFor(char32_t cp, bool bold) {
        EnsureOpen();
        // Size 0 in the key, since the choice of face does not depend on size. A nullptr result is
        // cached too, so a character no face has is searched for once.
        uint64_t key = Key(cp, 0, bold);
        auto it = faceFor.find(key);
        if (it != faceFor.end()) return it->second;
        TtfFont* found = nullptr;
        TtfFont* hangul = bold ? hangulBold : hangulRegular;
        if (hangul && IsHangul(cp) && FontLib().GlyphIsProvided32(hangul->font, cp)) found = hangul;
        for (TtfFont* f : bold ? boldChain : regularChain) {
            if (found) break;
            if (FontLib().GlyphIsProvided32(f->font, cp)) found = f;
        }
        faceFor[key] = found;
        return found;
    }

    // The face to ask for metrics of `cp` (its own, else the first one's missing-glyph box).
    TtfFont* MetricFace(char32_t cp, bool bold) {
        if (TtfFont* f = FaceFor(cp, bold)) return f;
        const auto& chain = bold ? boldChain : regularChain;
        return chain.empty() ? nullptr : chain.front();
    }
};

Font::Font(FontFaces faces) : impl_(std::make_unique<Impl>()) {
    impl_->files = std::move(faces);
}

Font::~Font() = default;

bool Font::hasFaces() {
    impl_->EnsureOpen();
    return !impl_->regularChain.empty();
}

std::vector<std::string> Font::faceNames() {
    impl_->EnsureOpen();
    std::vector<std::string> out;
    for (const TtfFont* f : impl_->regularChain)
        out.push_back(std::filesystem::path(f->path).filename().string());
    return out;
}

float Font::Advance(char32_t cp, int size, bool bold) {
    size = std::clamp(size, kMinSize, kMaxSize);
    if (IsZeroWidth(cp)) return 0.0f;
    uint64_t key = Key(cp, size, bold);
    auto it = impl_->advances.find(key);
    if (it != impl_->advances.end()) return it->second;
    // Stays in force when there is no face or the metrics call fails, and is then cached like a
    // real advance.
    float advance = FixedAdvance(cp, size);
    if (TtfFont* f = impl_->MetricFace(cp, bold)) {
        f->SetSize(size);
        int minx, maxx, miny, maxy, adv;
        if (FontLib().GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &adv) == 0)
            advance = static_cast<float>(adv);
    }
    impl_->advances[key] = advance;
    return advance;
}

// Adds single advances with no kerning between pairs. Without faces, "ab" at size 20 measures 10 +
// 10 = 20.
float Font::MeasureAdvances(std::string_view text, int size, bool bold) {
    float sum = 0;
    for (char32_t cp : utf8::Decode(text)) sum += Advance(cp, size, bold);
    return sum;
}

// Asks the regular chain only.
bool Font::HasGlyph(char32_t cp) {
    return impl_->FaceFor(cp, false) != nullptr;
}

FontMetrics Font::Metrics(int size, bool bold) {
    size = std::clamp(size, kMinSize, kMaxSize);
    uint64_t key = Key(0, size, bold);
    auto it = impl_->metrics.find(key);
    if (it != impl_->metrics.end()) return it->second;
    impl_->EnsureOpen();
    const auto& chain = bold ? impl_->boldChain : impl_->regularChain;
    // Proportions for when no face opened: size 20 gives ascent 16, descent -4 and line height 24.
    FontMetrics m{0.8f * size, -0.2f * size, 1.2f * size};
    if (!chain.empty()) {
        // The first face sets the line for the whole chain, so line height does not vary with the
        // characters in a text.
        TtfFont* f = chain.front();
        f->SetSize(size);
        m = {static_cast<float>(FontLib().FontAscent(f->font)),
             static_cast<float>(FontLib().FontDescent(f->font)),
             static_cast<float>(FontLib().FontLineSkip(f->font))};
    }
    impl_->metrics[key] = m;
    return m;
}

// The returned pointer survives later insertions into the map, but not a clearing of the atlas. A
// caller that keeps pointers or regions must compare atlasGeneration.
const GlyphImage* Font::Glyph(char32_t cp, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    uint64_t key = Key(cp, pixelSize, bold);
    auto it = impl_->glyphs.find(key);
    if (it != impl_->glyphs.end()) return &it->second;
    TtfFont* f = impl_->MetricFace(cp, bold);
    if (!f || IsZeroWidth(cp)) return nullptr;
    f->SetSize(pixelSize);

    GlyphImage image;
    int minx = 0, maxx, miny, maxy, adv;
    FontLib().GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &adv);
    SDL_Surface* raw = FontLib().RenderGlyph32_Blended(f->font, cp, SDL_Color{255, 255, 255, 255});
    // ARGB8888 puts alpha in the top byte of each 32-bit pixel, where the loop below reads it.
    SDL_Surface* surf = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (surf) {
        // Crop to the covered pixels; the surface's rows start at the face's ascent.
        int x0 = surf->w, y0 = surf->h, x1 = -1, y1 = -1;
        // A packed copy with surf->w bytes per row; the surface's own pitch counts bytes and may
        // include padding.
        std::vector<uint8_t> alpha(static_cast<size_t>(surf->w) * static_cast<size_t>(surf->h));
        for (int y = 0; y < surf->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) +
                                                                static_cast<size_t>(y) * surf->pitch);
            for (int x = 0; x < surf->w; ++x) {
                uint8_t a = static_cast<uint8_t>(row[x] >> 24);
                alpha[static_cast<size_t>(y) * surf->w + x] = a;
                if (a) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        // x1 stays -1 when no pixel is covered, as for a space; the image then remains empty and
        // takes no atlas room.
        if (x1 >= 0) {
            int w = x1 - x0 + 1, h = y1 - y0 + 1;
            // Points at the first covered pixel: with a width of 20, y0 = 3 and x0 = 2 it is index
            // 62. The pitch passed on is still the full width, so Add steps over the cropped
            // columns.
            const uint8_t* start = alpha.data() + static_cast<size_t>(y0) * surf->w + x0;
            auto region = impl_->atlas.Add(w, h, start, surf->w);
            if (!region) {  // full: start over, the next draw re-renders what it needs
                Debug::Log("ui: glyph atlas full; cleared");
                impl_->atlas.Clear();
                // The cached regions point into the atlas just wiped, so they go with it. The new
                // glyph is stored after this, at the end of the function.
                impl_->glyphs.clear();
                ++impl_->generation;
                region = impl_->atlas.Add(w, h, start, surf->w);
            }
            if (region) {
                image.region = *region;
                image.empty = false;
                // A glyph reaching left of the pen is shifted right in its surface by -minx. With
                // minx = -2 and x0 = 0, offsetX becomes -2.
                float originX = static_cast<float>(std::max(0, -minx));
                image.offsetX = static_cast<float>(x0) - originX;
                // Row 0 lies at the ascent, so an ascent of 30 with y0 = 8 puts the top 22 above
                // the baseline.
                image.offsetTop = static_cast<float>(FontLib().FontAscent(f->font) - y0);
            }
        }
        SDL_FreeSurface(surf);
    }
    // Empty images are cached as well, so a space is rendered only once per size and weight until
    // the cache is cleared.
    return &(impl_->glyphs[key] = image);
}

const GlyphAtlas& Font::atlas() const {
    return impl_->atlas;
}

uint64_t Font::atlasGeneration() const {
    return impl_->generation;
}

}  // namespace ko
