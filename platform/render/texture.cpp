#include "platform/render/texture.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace ko {

namespace {
uint8_t ToByte(float v) {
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

std::shared_ptr<Texture> Texture::Generate(std::string name, int w, int h,
                                           std::function<void(Texture&)> paint) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = std::max(1, w);
    t->height = std::max(1, h);
    t->paint_ = paint;
    t->pending_ = std::move(paint);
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
    pending_ = nullptr;
    auto& self = const_cast<Texture&>(*this);
    // Clear, as Create makes it; the painter only sets what it draws.
    self.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    self.painting_ = true;
    paint(self);
    self.painting_ = false;
}

bool Texture::ReleasePixels() {
    if (!paint_ || edited_ || pending_) return false;
    std::vector<uint8_t>().swap(rgba);
    pending_ = paint_;
    return true;
}

void Texture::Fill(size_t fromByte, Color c) {
    EnsurePixels();
    if (!painting_) edited_ = true;
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = fromByte; i + 3 < rgba.size(); i += 4)
        std::copy(px, px + 4, rgba.begin() + static_cast<std::ptrdiff_t>(i));
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    EnsurePixels();
    if (!painting_) edited_ = true;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    rgba[i] = ToByte(c.r);
    rgba[i + 1] = ToByte(c.g);
    rgba[i + 2] = ToByte(c.b);
    rgba[i + 3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    EnsurePixels();
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

}  // namespace ko
