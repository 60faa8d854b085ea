/*
 * Makes, paints and edits CPU pictures and records what the renderer must send again. A generated
 * texture keeps its painter in paint_; pending_ holds a copy while the pixels are missing, and
 * EnsurePixels runs it on the first read or edit. Edits outside painting set edited_, which stops
 * ReleasePixels from dropping pixels the painter could not recreate. SetPixel and Fill leave the
 * version alone, so their caller follows them with Touch or TouchRect.
 */
#include "platform/render/texture.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace ko {

namespace {
uint8_t ToByte(float v) {
    // Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps the cast
    // in range.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

std::shared_ptr<Texture> Texture::Create(std::string name, int w, int h, Color fill) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = std::max(1, w);
    t->height = std::max(1, h);
    t->rgba.resize(static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4);
    t->Fill(0, fill);
    return t;
}

std::shared_ptr<Texture> Texture::CreateCoverage(std::string name, int w, int h) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = std::max(1, w);
    t->height = std::max(1, h);
    t->format = PixelFormat::Coverage;
    t->rgba.assign(static_cast<size_t>(t->width) * static_cast<size_t>(t->height), 0);
    return t;
}

// Grows dirty_ to the box around the old and new rectangles. {2, 2, 4, 4} joined with {10, 0, 2,
// 3} becomes {2, 0, 10, 6}. An empty rectangle still bumps the version.
void Texture::TouchRect(PixelRect r) {
    edited_ = true;
    ++version;
    if (r.w <= 0 || r.h <= 0 || dirtyAll_) return;
    if (dirty_.w == 0) {
        dirty_ = r;
        return;
    }
    // The far edges are computed before dirty_.x and dirty_.y move, since they depend on the old
    // values.
    int x1 = std::max(dirty_.x + dirty_.w, r.x + r.w), y1 = std::max(dirty_.y + dirty_.h, r.y + r.h);
    dirty_.x = std::min(dirty_.x, r.x);
    dirty_.y = std::min(dirty_.y, r.y);
    dirty_.w = x1 - dirty_.x;
    dirty_.h = y1 - dirty_.y;
}

// Reading also resets the record. dirtyAll_ starts true, so the first call returns nullopt; with
// nothing touched since the last call, the result is an empty rectangle.
std::optional<PixelRect> Texture::TakeDirty() {
    bool all = dirtyAll_;
    PixelRect r = dirty_;
    dirtyAll_ = false;
    dirty_ = {};
    if (all) return std::nullopt;
    // Kept inside the picture, whatever a caller touched.
    int x0 = std::clamp(r.x, 0, width), y0 = std::clamp(r.y, 0, height);
    int x1 = std::clamp(r.x + r.w, 0, width), y1 = std::clamp(r.y + r.h, 0, height);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::shared_ptr<Texture> Texture::Generate(std::string name, int w, int h,
                                           std::function<void(Texture&)> paint, PixelFormat format) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->format = format;
    t->width = std::max(1, w);
    t->height = std::max(1, h);
    // Copied here before the move below empties `paint`; this copy survives for later repaints.
    t->paint_ = paint;
    t->pending_ = std::move(paint);
    // With no engine at all the picture is painted at once too; only a headless engine defers it.
    if (!Engine::Exists() || !Engine::Current().settings.headless) {
        t->EnsurePixels();
        if (Engine::Exists())
            if (auto* render = Engine::Current().FindSystem<RenderSystem>()) render->QueueUpload(t);
    }
    return t;
}

void Texture::EnsurePixels() const {
    if (!pending_) return;
    auto paint = std::move(pending_);
    // Cleared before painting, because the painter's own SetPixel and Fill calls come back through
    // EnsurePixels and would otherwise start painting again.
    pending_ = nullptr;
    auto& self = const_cast<Texture&>(*this);
    // Clear, as Create makes it; the painter only sets what it draws.
    self.rgba.assign(
        static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(BytesPerPixel()), 0);
    // Clear pixels are white with alpha 0, so filtering at a shape's edge does not blend in black.
    if (format == PixelFormat::Rgba)
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    self.painting_ = true;
    paint(self);
    self.painting_ = false;
}

bool Texture::ReleasePixels() {
    if (!paint_ || edited_ || pending_) return false;
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(rgba);
    pending_ = paint_;
    return true;
}

void Texture::Fill(size_t fromByte, Color c) {
    EnsurePixels();
    if (!painting_) edited_ = true;
    if (format == PixelFormat::Coverage) {
        // A start past the end would make an invalid iterator here; the four-byte loop below
        // simply does not run in that case.
        if (fromByte < rgba.size())
            std::fill(rgba.begin() + static_cast<std::ptrdiff_t>(fromByte), rgba.end(), ToByte(c.a));
        return;
    }
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = fromByte; i + 3 < rgba.size(); i += 4)
        std::copy(px, px + 4, rgba.begin() + static_cast<std::ptrdiff_t>(i));
}

void Texture::SetPixel(int x, int y, Color c) {
    // Checked before EnsurePixels, so a pixel outside the picture neither triggers painting nor
    // marks an edit.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    EnsurePixels();
    if (!painting_) edited_ = true;
    // Rows are stored one after another: in an Rgba picture 4 wide, pixel (1, 2) starts at byte (2
    // * 4 + 1) * 4 = 36.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
               static_cast<size_t>(BytesPerPixel());
    if (format == PixelFormat::Coverage) {
        rgba[i] = ToByte(c.a);
        return;
    }
    rgba[i] = ToByte(c.r);
    rgba[i + 1] = ToByte(c.g);
    rgba[i + 2] = ToByte(c.b);
    rgba[i + 3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    EnsurePixels();
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
               static_cast<size_t>(BytesPerPixel());
    // Coverage has no colour of its own: it reads back as white with the byte as alpha, matching
    // SetPixel, which stores only alpha.
    if (format == PixelFormat::Coverage) return {1, 1, 1, rgba[i] / 255.0f};
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

}  // namespace ko
