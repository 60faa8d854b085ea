#include "platform/render/png_file.h"

#include <cstring>

#include "platform/engine/format.h"
#include "platform/engine/log.h"

// Private copies: other parts of the program may carry their own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace ko {

bool SavePng(const std::filesystem::path& path, const Texture& picture) {
    picture.EnsurePixels();
    size_t row = static_cast<size_t>(picture.width) * 4;
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != row * static_cast<size_t>(picture.height)) {
        Debug::LogWarning(Format("PNG '{0}' not written: the picture is empty or damaged", path.string()));
        return false;
    }
    // PNG rows run top to bottom.
    const uint8_t* last = picture.rgba.data() + row * static_cast<size_t>(picture.height - 1);
    int ok =
        stbi_write_png(path.string().c_str(), picture.width, picture.height, 4, last, -static_cast<int>(row));
    if (!ok) Debug::LogWarning(Format("PNG '{0}' could not be written", path.string()));
    return ok != 0;
}

TexturePtr LoadPng(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        Debug::LogWarning(Format("PNG '{0}' could not be read: {1}", path.string(), stbi_failure_reason()));
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->name = path.filename().string();
    t->width = w;
    t->height = h;
    size_t row = static_cast<size_t>(w) * 4;
    t->rgba.resize(row * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(t->rgba.data() + row * static_cast<size_t>(h - 1 - y),
                    data + row * static_cast<size_t>(y), row);
    stbi_image_free(data);
    return t;
}

}  // namespace ko
