// The game in a real window under a virtual display: the sandbox scene is captured after 3 s
// of game time and must show the lit scene and the greeting texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace fs = std::filesystem;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

bool LoadPng(const fs::path& file, Picture& out) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &out.width, &out.height, &channels, 3);
    if (!data) return false;
    out.rgb.assign(data, data + static_cast<size_t>(out.width) * out.height * 3);
    stbi_image_free(data);
    return true;
}

// The end of the game's output, for the failure message: CI keeps no files.
std::string Tail(const fs::path& file, size_t lines = 40) {
    std::ifstream in(file);
    std::deque<std::string> last;
    for (std::string line; std::getline(in, line);) {
        last.push_back(line);
        if (last.size() > lines) last.pop_front();
    }
    std::string text = "the game's output ended with:\n";
    for (const std::string& line : last) text += line + "\n";
    return text;
}

TEST(WindowTest, SandboxScreenshotShowsTheSceneAndItsTexts) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = fs::temp_directory_path() / ("knockout-window-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path shot = dir / "sandbox.png";
    std::string cmd = std::string("xvfb-run -a -s '-screen 0 1280x1024x24' ") + KNOCKOUT_EXE +
                      " --scene Sandbox --screenshot " + shot.string() + " --at 3 --data-dir " +
                      dir.string() + " > " + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << Tail(dir / "out.txt");

    Picture pic;
    ASSERT_TRUE(LoadPng(shot, pic));
    EXPECT_EQ(pic.width, 540);
    EXPECT_EQ(pic.height, 960);

    // Not blank: many colours over the whole picture.
    std::set<int> colours;
    for (int y = 0; y < pic.height; y += 4)
        for (int x = 0; x < pic.width; x += 4) {
            const unsigned char* p = pic.At(x, y);
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    EXPECT_GT(colours.size(), 200u);

    // The greeting panel at the top: a dark panel with light glyphs on it.
    int dark = 0, light = 0;
    for (int y = 0; y < pic.height / 4; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const unsigned char* p = pic.At(x, y);
            int sum = p[0] + p[1] + p[2];
            dark += sum < 200;
            light += sum > 690;
        }
    EXPECT_GT(dark, 20000) << "no text panel";
    EXPECT_GT(light, 3000) << "no text pixels";
    fs::remove_all(dir);
}

}  // namespace
