// Pictures written as PNG files: what is written reads back the same, and a file that could
// not be written whole (a full disk) is reported as not written.
#include "platform/render/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace ko {
namespace {

namespace fs = std::filesystem;

TexturePtr Picture() {
    TexturePtr t = Texture::Create("test", 64, 32, Color::white());
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 32; ++y) t->SetPixel(x, y, Color(x / 64.0f, y / 32.0f, 0.5f, 1));
    return t;
}

TEST(PngFile, APictureWrittenReadsBackTheSame) {
    fs::path file = fs::temp_directory_path() / ("ko-png-" + std::to_string(getpid()) + ".png");
    TexturePtr picture = Picture();
    ASSERT_TRUE(SavePng(file, *picture));
    TexturePtr back = LoadPng(file);
    fs::remove(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 64);
    EXPECT_EQ(back->height, 32);
    EXPECT_EQ(back->rgba, picture->rgba) << "rows keep their order";
}

TEST(PngFile, AFileThatCannotBeWrittenWholeIsReported) {
    TexturePtr picture = Picture();
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(SavePng("/dev/full", *picture)) << "a full disk";
    }
    fs::path missing = fs::temp_directory_path() / "ko-no-such-folder" / "x.png";
    EXPECT_FALSE(SavePng(missing, *picture));
    EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
}  // namespace ko
