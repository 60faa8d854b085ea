#pragma once
// Pictures as PNG files, in the Texture layout (RGBA, rows bottom to top).
#include <filesystem>

#include "platform/render/texture.h"

namespace ko {

// False (and a log line) when the file cannot be written.
bool SavePng(const std::filesystem::path& path, const Texture& picture);
// nullptr (and a log line) when the file is missing or not a picture.
TexturePtr LoadPng(const std::filesystem::path& path);

}  // namespace ko
