// The one test that opens a real window: it runs itself again under a virtual X server
// (xvfb-run, Mesa's software rasteriser) and looks at the captured picture.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/light.h"
#include "platform/render/png_file.h"
#include "platform/render/primitives.h"
#include "render_fixture.h"
#include "tests/support/virtual_display.h"

using namespace ko;

namespace {

// Draws real scenes and UI quads into a window and checks them by reading pixels back from
// captured PNG files. Each test first calls RanUnderVirtualDisplay with this flag and returns at
// once when it reports true; otherwise it opens a window, builds its scene, and uses
// DrawAndCapture to step frames, save a picture and load it again. PixelAt turns a screen point
// into 0..255 channels for the comparisons. The renderer and the quality level are global, so a
// picture shows whatever level was set last before its capture.
constexpr const char* kChildFlag = "KNOCKOUT_RENDER_WINDOW_CHILD";

struct Rgb {
    int r, g, b;
    // The weights add up to 10, so a grey keeps its own value: 200, 200, 200 gives 2000 / 10 =
    // 200. Integer division drops the rest, so pure red 255 gives 76.
    int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

Rgb PixelAt(const Texture& t, Vector3 screen) {
    // Fractions of a pixel are cut off and z is ignored, so a WorldToScreenPoint result can be
    // passed straight in. Nothing here checks bounds; callers make sure the point lies inside the
    // picture.
    Color c = t.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // Adding 0.5 before the cast rounds to the nearest step: a channel of 0.5 is 127.5, which
    // becomes 128 and not 127.
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

int DistinctColours(const Texture& t) {
    std::set<uint32_t> seen;
    // Only the top four bits of each channel count, so tiny differences do not pass for new
    // colours. Bytes 0x35, 0xBF, 0x59 pack into the key 0x5B3. Alpha is left out, and the i + 3
    // bound copes with an empty buffer.
    for (size_t i = 0; i + 3 < t.rgba.size(); i += 4)
        seen.insert((t.rgba[i] >> 4) | ((t.rgba[i + 1] >> 4) << 4) | ((t.rgba[i + 2] >> 4) << 8));
    return static_cast<int>(seen.size());
}

TexturePtr DrawAndCapture(Engine& engine, const std::filesystem::path& file) {
    // Frames must run after a scene or quality change, or the capture would show the state before
    // it.
    engine.StepFrames(3);
    // A failed capture comes back as null, which callers test before they read any pixel.
    if (!RenderSystem::Current().CaptureToPng(file)) return nullptr;
    return LoadPng(file);
}

}  // namespace

TEST_F(RenderTest, WindowDrawsALitSceneWithTheUiOnTop) {
    if (test_support::RanUnderVirtualDisplay(kChildFlag)) return;

    auto& render = RenderSystem::Current();
    ASSERT_TRUE(render.OpenWindow({.title = "render test", .width = 270, .height = 480, .vSyncCount = 0}));
    ASSERT_EQ(Screen::width(), 270);
    ASSERT_EQ(Screen::height(), 480);

    MakeRenderer(primitives::Plane(30, 30), Material::Create("grass", Color(0.35f, 0.75f, 0.35f)), {0, 0, 0});
    MeshRenderer& box = MakeRenderer(primitives::Cube({1.5f, 1.5f, 1.5f}),
                                     Material::Create("box", Color(0.9f, 0.15f, 0.1f)), {0, 1.5f, 0});
    MakeRenderer(primitives::Sphere(), Material::Create("ball", Color(0.2f, 0.3f, 0.9f)), {-2.5f, 0.5f, 2});
    // Mirrored by a negative scale, a one-sided tile must still show its top.
    MeshRenderer& tile =
        MakeRenderer(primitives::Plane(1.5f, 1.5f), Material::Create("tile", Color(0.95f, 0.85f, 0.1f)),
                     {1.1f, 0.02f, -4.0f});
    tile.transform().SetLocalScale({-1, 1, 1});
    GameObject& sun = GameObject::Create("Sun");
    // Kept in a variable because the shadow check below traces the same direction from the box
    // down to the floor.
    Vector3 lightDir = Vector3(1, -1.5f, 0).normalized();
    sun.transform().SetForward(lightDir);
    sun.AddComponent<Light>();
    Camera& cam = MakeCamera({0, 4, -8}, {0, 1, 0});

    // A magenta UI quad in the bottom-left corner, in screen pixels.
    render.SetUiSource([](UiDrawList& out, int, int) {
        Color c(1, 0, 1, 1);
        out.vertices = {
            {{10, 10}, {0, 0}, c}, {{60, 10}, {1, 0}, c}, {{60, 40}, {1, 1}, c}, {{10, 40}, {0, 1}, c}};
        // Two triangles share the diagonal from corner 0 to corner 2, so four vertices cover the
        // whole rectangle.
        out.indices = {0, 1, 2, 0, 2, 3};
        out.commands = {{nullptr, 0, 6}};
    });

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ko_render_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);

    QualitySettings::SetQualityLevel(0);
    // The lowest tier is captured first and kept, since the higher tier's picture is judged
    // against it further down.
    TexturePtr low = DrawAndCapture(engine, dir / "low.png");
    ASSERT_NE(low, nullptr);
    ASSERT_EQ(low->width, 270);
    ASSERT_EQ(low->height, 480);
    EXPECT_GT(DistinctColours(*low), 20) << "a lit scene has shades, not a flat fill";

    // The point (35, 25) is the middle of the quad that spans 10..60 by 10..40, well away from its
    // edges.
    Rgb quad = PixelAt(*low, {35, 25, 0});
    EXPECT_GE(quad.r, 250);
    EXPECT_LE(quad.g, 5);
    EXPECT_GE(quad.b, 250);

    // Where the camera maths says the box and the floor are, the picture shows them.
    Vector3 boxOnScreen = cam.WorldToScreenPoint(box.transform().position());
    // A point behind the camera can still project to believable x and y values, so the depth is
    // checked before the pixel is trusted.
    ASSERT_GT(boxOnScreen.z, 0);
    Rgb boxPixel = PixelAt(*low, boxOnScreen);
    // The checks compare channels with each other, not with the material's exact colour, because
    // lighting changes the brightness.
    EXPECT_GT(boxPixel.r, boxPixel.g + 60);
    EXPECT_GT(boxPixel.r, boxPixel.b + 60);
    Vector3 openFloor = cam.WorldToScreenPoint({-1.0f, 0, -3});
    ASSERT_GT(openFloor.z, 0);
    // The floor point comes out of the projection, so it has to be proved inside the 270 by 480
    // picture before PixelAt reads it.
    ASSERT_TRUE(Rect({0, 0, 270, 480}).Contains({openFloor.x, openFloor.y}));
    Rgb floorLow = PixelAt(*low, openFloor);
    EXPECT_GT(floorLow.g, floorLow.r + 40);
    Vector3 tileOnScreen = cam.WorldToScreenPoint(tile.transform().position());
    ASSERT_TRUE(Rect({0, 0, 270, 480}).Contains({tileOnScreen.x, tileOnScreen.y}));
    Rgb tilePixel = PixelAt(*low, tileOnScreen);
    // If the mirrored tile were culled, the green floor beneath it would show here instead of
    // yellow.
    EXPECT_GT(tilePixel.r, 150) << "the mirrored tile is drawn";
    EXPECT_GT(tilePixel.g, 130);
    EXPECT_LT(tilePixel.b, 90);
    // Rows count up from the bottom, so y = 475 lies just under the top edge of a 480-row picture,
    // and x = 135 is the middle column.
    Rgb skyTop = PixelAt(*low, {135, 475, 0});
    EXPECT_GT(skyTop.b, skyTop.r + 40) << "the sky gradient is blue at the top";

    // The higher tier adds anti-aliasing and the box's shadow on the floor.
    Vector3 centre = box.transform().position();
    // Follows the light from the box's centre until y reaches 0. From (0, 1.5, 0) along (1, -1.5,
    // 0) that lands on (1, 0, 0); normalising the direction does not matter, as the division
    // cancels its length.
    Vector3 shadowPoint = centre + lightDir * (-centre.y / lightDir.y);
    Vector3 shadowOnScreen = cam.WorldToScreenPoint(shadowPoint);
    ASSERT_GT(shadowOnScreen.z, 0);
    QualitySettings::SetQualityLevel(3);
    TexturePtr high = DrawAndCapture(engine, dir / "high.png");
    ASSERT_NE(high, nullptr);
    // The camera and the scene have not moved between the captures, so one screen point means the
    // same spot in both pictures.
    Rgb shadowLow = PixelAt(*low, shadowOnScreen), shadowHigh = PixelAt(*high, shadowOnScreen);
    // Integer arithmetic sets the limit at four fifths: a low-tier luma of 100 allows at most 79
    // here.
    EXPECT_LT(shadowHigh.luma(), shadowLow.luma() * 8 / 10) << "the box casts a shadow";
    Rgb floorHigh = PixelAt(*high, openFloor);
    EXPECT_NEAR(floorHigh.luma(), floorLow.luma(), 12) << "open floor is lit the same at both tiers";
    quad = PixelAt(*high, {35, 25, 0});
    EXPECT_GE(quad.r, 250);
    EXPECT_LE(quad.g, 5);

    std::filesystem::remove_all(dir);
}

namespace {

// The spread of brightness over a band of rows: a fine checker seen from afar is one grey
// through mipmaps and a scatter of black and white without them.
double LumaSpread(const Texture& t, int fromRow, int toRow) {
    double sum = 0, squares = 0;
    int n = 0;
    // The rows run from fromRow up to but not including toRow, and 20 columns are skipped at each
    // side. The range must hold at least one pixel, since the sums are divided by n.
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 20; x < t.width - 20; ++x) {
            double l = PixelAt(t, {static_cast<float>(x), static_cast<float>(y), 0}).luma();
            sum += l;
            squares += l * l;
            ++n;
        }
    double mean = sum / n;
    // This is the standard deviation, taken as the mean of the squares less the square of the
    // mean. Half black and half white gives 32512.5 - 16256.25, whose root is 127.5. The clamp
    // stops a rounding error just below zero from turning an even picture into NaN.
    return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

}  // namespace

TEST_F(RenderTest, OnlyTheLowestTierSamplesTiledTexturesWithoutMipmaps) {
    if (test_support::RanUnderVirtualDisplay(kChildFlag)) return;

    auto& render = RenderSystem::Current();
    ASSERT_TRUE(render.OpenWindow({.title = "mipmap test", .width = 270, .height = 480, .vSyncCount = 0}));
    // Fog would fade the distant checker towards one colour and lower the spread for a reason
    // unrelated to mipmaps.
    render.settings().fog = false;
    auto checker = Texture::Create("checker", 2, 2, Color::black());
    checker->SetPixel(0, 0, Color::white());
    checker->SetPixel(1, 1, Color::white());
    // The scale below pushes texture coordinates far past 1, so the two-by-two pattern has to
    // repeat.
    checker->repeat = true;
    auto floor = Material::Create("floor");
    // Without lighting, the brightness differences on the floor come from the texture alone.
    floor->unlit = true;
    floor->mainTexture = checker;
    floor->mainTextureScale = {4000, 4000};
    MakeRenderer(primitives::Plane(200, 200), floor, {0, 0, 0});
    MakeCamera({0, 2, -10}, {0, 0, 10});

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ko_mipmap_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The band just under the horizon, where a checker square is far smaller than a pixel.
    auto spread = [&](int level, const char* name) {
        QualitySettings::SetQualityLevel(level);
        TexturePtr shot = DrawAndCapture(engine, dir / name);
        return shot ? LumaSpread(*shot, 190, 250) : -1.0;
    };
    double good = spread(2, "good.png");
    double low = spread(0, "low.png");
    double goodAgain = spread(2, "good-again.png");  // the texture already up is filtered anew
    // A failed capture yields -1, which would pass the upper limit below, so this check has to
    // come with it.
    EXPECT_GE(good, 0);
    EXPECT_LT(good, 12) << "mipmaps blend the far checker to grey";
    EXPECT_GT(low, 40) << "the lowest tier samples the full-size checker";
    EXPECT_LT(goodAgain, 12);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, ACoveragePictureDrawsTintedAndTakesItsChangedPartsAfterTheFirstUpload) {
    if (test_support::RanUnderVirtualDisplay(kChildFlag)) return;

    auto& render = RenderSystem::Current();
    ASSERT_TRUE(render.OpenWindow({.title = "coverage test", .width = 144, .height = 256, .vSyncCount = 0}));
    // One byte a pixel, as glyphs are kept; shown 1:1 in the bottom-left corner in orange.
    auto glyphs = Texture::CreateCoverage("coverage", 128, 128);
    // Fills a 16 by 16 block in a buffer of 128 bytes a row: the corner (8, 8) is byte 8 * 128 + 8
    // = 1032. Both corner coordinates must stay within 0..112.
    auto paint = [&](int x0, int y0, uint8_t value) {
        for (int y = y0; y < y0 + 16; ++y)
            for (int x = x0; x < x0 + 16; ++x) glyphs->rgba[static_cast<size_t>(y) * 128 + x] = value;
        // The bytes were written directly into the buffer, so the texture has to be told which
        // rectangle changed.
        glyphs->TouchRect({x0, y0, 16, 16});
    };
    paint(8, 8, 255);
    render.SetUiSource([glyphs](UiDrawList& out, int, int) {
        Color c(1, 0.5f, 0, 1);
        // A 128-pixel quad over a 128-pixel texture puts texel (16, 16) at screen pixel (16, 16),
        // so the checks can use the painted coordinates.
        out.vertices = {
            {{0, 0}, {0, 0}, c}, {{128, 0}, {1, 0}, c}, {{128, 128}, {1, 1}, c}, {{0, 128}, {0, 1}, c}};
        out.indices = {0, 1, 2, 0, 2, 3};
        out.commands = {{glyphs, 0, 6}};
    });
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ko_coverage_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);

    TexturePtr first = DrawAndCapture(engine, dir / "first.png");
    ASSERT_NE(first, nullptr);
    // The first point is inside the painted square, 8..23 on both axes; the second is still
    // unpainted in this picture.
    Rgb covered = PixelAt(*first, {16, 16, 0}), clear = PixelAt(*first, {100, 100, 0});
    EXPECT_GE(covered.r, 250);
    EXPECT_NEAR(covered.g, 128, 4) << "white coverage takes the vertex colour";
    EXPECT_LE(covered.b, 5);
    EXPECT_LT(clear.r, 40) << "no coverage, nothing drawn";

    // After the first upload: a second square, a half-covered one, and the first cleared.
    paint(96, 96, 255);
    paint(48, 80, 128);
    paint(8, 8, 0);
    TexturePtr second = DrawAndCapture(engine, dir / "second.png");
    ASSERT_NE(second, nullptr);
    EXPECT_GE(PixelAt(*second, {104, 104, 0}).r, 250);
    // Coverage 128 of 255 leaves about half of the full red over a dark background, so roughly 128
    // is expected at the half-covered block's centre.
    EXPECT_NEAR(PixelAt(*second, {56, 88, 0}).r, 128, 8);
    EXPECT_LT(PixelAt(*second, {16, 16, 0}).r, 40);
    // This spot is never painted, so it would light up if a partial update landed in the wrong
    // place.
    EXPECT_LT(PixelAt(*second, {30, 100, 0}).r, 40);
    std::filesystem::remove_all(dir);
}
