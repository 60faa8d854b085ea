#include "platform/render/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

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

namespace {

// The bytes reach the file whole, or the call fails: a full disk often shows only when the
// buffered bytes are flushed or the file is closed. A regular file left half written is
// removed, so no truncated picture stays behind.
bool WriteWhole(const std::filesystem::path& path, const unsigned char* data, size_t size,
                std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(data, 1, size, file) == size && std::fflush(file) == 0;
    int writeErrno = errno;
    bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    error = std::strerror(written ? errno : writeErrno);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    return false;
}

}  // namespace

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
    int size = 0;
    std::unique_ptr<unsigned char, decltype(&std::free)> png(
        stbi_write_png_to_mem(last, -static_cast<int>(row), picture.width, picture.height, 4, &size),
        &std::free);
    if (!png) {
        Debug::LogWarning(Format("PNG '{0}' not written: it could not be encoded", path.string()));
        return false;
    }
    std::string error;
    if (!WriteWhole(path, png.get(), static_cast<size_t>(size), error)) {
        Debug::LogWarning(Format("PNG '{0}' could not be written: {1}", path.string(), error));
        return false;
    }
    return true;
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
