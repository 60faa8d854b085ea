// The one test that opens a real window: it runs itself again under a virtual X server
// (xvfb-run, Mesa's software rasteriser) and looks at the captured picture.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

constexpr const char* kChildFlag = "KNOCKOUT_RENDER_WINDOW_CHILD";

struct Rgb {
    int r, g, b;
    // Integer brightness with green weighted most: pure green 255 gives 153.
    int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

// Takes WorldToScreenPoint results directly: x and y are cut to whole pixels and z is ignored, so
// callers check beforehand that the point is in front of the camera.
Rgb PixelAt(const Texture& t, Vector3 screen) {
    Color c = t.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

// Keeps the top four bits of each channel, so values such as 200 and 205 count as one colour and
// slight noise does not raise the total. Alpha is left out.
int DistinctColours(const Texture& t) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < t.rgba.size(); i += 4)
        seen.insert((t.rgba[i] >> 4) | ((t.rgba[i + 1] >> 4) << 4) | ((t.rgba[i + 2] >> 4) << 8));
    return static_cast<int>(seen.size());
}

// Reads the picture back from the file, so saving and loading are covered too. Null means the
// capture or the load failed.
TexturePtr DrawAndCapture(Engine& engine, const std::filesystem::path& file) {
    engine.StepFrames(3);
    if (!RenderSystem::Current().CaptureToPng(file)) return nullptr;
    return LoadPng(file);
}

}  // namespace

TEST_F(RenderTest, WindowDrawsALitSceneWithTheUiOnTop) {
    // When this returns true the test ends here; everything below runs only in the process where
    // it returns false.
    if (test_support::RanUnderVirtualDisplay(kChildFlag)) return;

    auto& render = RenderSystem::Current();
    // The fixed sample points and bounds checks below depend on this size.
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
    // A negative x scale reverses the triangles' winding on screen, which would make back-face
    // culling hide the top if the renderer did not allow for it.
    tile.transform().SetLocalScale({-1, 1, 1});
    GameObject& sun = GameObject::Create("Sun");
    // The light slopes down towards positive x, so shadows fall on that side and the floor sampled
    // at x = -1 stays clear of the box's shadow.
    Vector3 lightDir = Vector3(1, -1.5f, 0).normalized();
    sun.transform().SetForward(lightDir);
    sun.AddComponent<Light>();
    Camera& cam = MakeCamera({0, 4, -8}, {0, 1, 0});

    // A magenta UI quad in the bottom-left corner, in screen pixels.
    render.SetUiSource([](UiDrawList& out, int, int) {
        Color c(1, 0, 1, 1);
        out.vertices = {
            {{10, 10}, {0, 0}, c}, {{60, 10}, {1, 0}, c}, {{60, 40}, {1, 1}, c}, {{10, 40}, {0, 1}, c}};
        // Two triangles share the four corners, and the single command covers all six indices.
        out.indices = {0, 1, 2, 0, 2, 3};
        out.commands = {{nullptr, 0, 6}};
    });

    // The process id keeps runs at the same time from overwriting each other's pictures.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ko_render_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);

    QualitySettings::SetQualityLevel(0);
    TexturePtr low = DrawAndCapture(engine, dir / "low.png");
    ASSERT_NE(low, nullptr);
    ASSERT_EQ(low->width, 270);
    ASSERT_EQ(low->height, 480);
    EXPECT_GT(DistinctColours(*low), 20) << "a lit scene has shades, not a flat fill";

    // The centre of the quad: (10 + 60) / 2 and (10 + 40) / 2. Near-full red and blue with almost
    // no green show that scene lighting does not tint the UI.
    Rgb quad = PixelAt(*low, {35, 25, 0});
    EXPECT_GE(quad.r, 250);
    EXPECT_LE(quad.g, 5);
    EXPECT_GE(quad.b, 250);

    // Where the camera maths says the box and the floor are, the picture shows them.
    Vector3 boxOnScreen = cam.WorldToScreenPoint(box.transform().position());
    // A positive z means the point is in front of the camera; behind it, the projected pixel would
    // mean nothing.
    ASSERT_GT(boxOnScreen.z, 0);
    Rgb boxPixel = PixelAt(*low, boxOnScreen);
    EXPECT_GT(boxPixel.r, boxPixel.g + 60);
    EXPECT_GT(boxPixel.r, boxPixel.b + 60);
    Vector3 openFloor = cam.WorldToScreenPoint({-1.0f, 0, -3});
    ASSERT_GT(openFloor.z, 0);
    // The pixel must lie inside the picture before it is read.
    ASSERT_TRUE(Rect({0, 0, 270, 480}).Contains({openFloor.x, openFloor.y}));
    Rgb floorLow = PixelAt(*low, openFloor);
    EXPECT_GT(floorLow.g, floorLow.r + 40);
    Vector3 tileOnScreen = cam.WorldToScreenPoint(tile.transform().position());
    ASSERT_TRUE(Rect({0, 0, 270, 480}).Contains({tileOnScreen.x, tileOnScreen.y}));
    Rgb tilePixel = PixelAt(*low, tileOnScreen);
    EXPECT_GT(tilePixel.r, 150) << "the mirrored tile is drawn";
    EXPECT_GT(tilePixel.g, 130);
    EXPECT_LT(tilePixel.b, 90);
    Rgb skyTop = PixelAt(*low, {135, 475, 0});
    EXPECT_GT(skyTop.b, skyTop.r + 40) << "the sky gradient is blue at the top";

    // The higher tier adds anti-aliasing and the box's shadow on the floor.
    Vector3 centre = box.transform().position();
    // Follows the light from the box's centre down to y = 0. From (0, 1.5, 0) the ray moves 1
    // along x while falling 1.5, reaching (1, 0, 0). The box's underside is at 0.75, so the camera
    // sees this spot beneath it.
    Vector3 shadowPoint = centre + lightDir * (-centre.y / lightDir.y);
    Vector3 shadowOnScreen = cam.WorldToScreenPoint(shadowPoint);
    ASSERT_GT(shadowOnScreen.z, 0);
    QualitySettings::SetQualityLevel(3);
    TexturePtr high = DrawAndCapture(engine, dir / "high.png");
    ASSERT_NE(high, nullptr);
    // Nothing moves between the two captures, so the same pixel shows the same piece of floor in
    // both.
    Rgb shadowLow = PixelAt(*low, shadowOnScreen), shadowHigh = PixelAt(*high, shadowOnScreen);
    // Requires a drop of more than a fifth: a brightness of 150 must fall below 120.
    EXPECT_LT(shadowHigh.luma(), shadowLow.luma() * 8 / 10) << "the box casts a shadow";
    Rgb floorHigh = PixelAt(*high, openFloor);
    // Rules out a picture that is darker all over, which would also pass the shadow check.
    EXPECT_NEAR(floorHigh.luma(), floorLow.luma(), 12) << "open floor is lit the same at both tiers";
    quad = PixelAt(*high, {35, 25, 0});
    EXPECT_GE(quad.r, 250);
    EXPECT_LE(quad.g, 5);

    std::filesystem::remove_all(dir);
}
