/*
 * Checks what UI images put into the draw list: positions, texture coordinates, tint, draw order
 * and clipping. The fixture places one image on one canvas; a test sets its fields, calls Draw()
 * and measures the returned vertices with VertexBounds, TriangleArea and ExpectRect. The list is a
 * snapshot, so after a field changes the test must draw again before measuring. Coordinates start
 * at the bottom left with y growing upwards. TriangleArea adds up the triangles, so it exposes
 * overlaps that the bounds alone would hide.
 */
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_sprites.h"
#include "ui_fixture.h"

using namespace ko;

namespace {

// A 400 x 200 image centred on the reference screen: x 340..740, y 860..1060.
class ImageDrawTest : public UiTest {
protected:
    ImageDrawTest() : canvas(MakeCanvas()), image(MakeImage(canvas, {0, 0}, {400, 200})) {}
    // Declared before image because members are initialised in declaration order and MakeImage
    // needs a finished canvas.
    GameObject& canvas;
    Image& image;
};

TEST_F(ImageDrawTest, PlainImageIsOneTintedQuadOverItsRect) {
    image.color = Color(1, 0, 0, 0.5f);
    UiDrawList list = Draw();
    // Counts that guard later indexing use ASSERT, so a wrong list stops the test before
    // vertices[0] is read.
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.indices.size(), 6u);
    ASSERT_EQ(list.commands.size(), 1u);
    // No sprite was set, so the command carries no texture and only the tint shows.
    EXPECT_EQ(list.commands[0].texture, nullptr);
    ExpectRect(VertexBounds(list), 340, 860, 400, 200);
    EXPECT_EQ(list.vertices[0].color, Color(1, 0, 0, 0.5f));
}

TEST_F(ImageDrawTest, FillAmountCutsTheImageFromItsOrigin) {
    image.sprite = ui.circleSprite();
    image.type = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect bounds;
        float uMax, vMax;
    };
    // Filling cuts the quad and its texture together instead of squeezing the picture. At 0.25 of
    // 400 the width is 100: origin 0 keeps the left end (x 340, u up to 0.25), origin 1 the right
    // end (740 - 100 = 640, u up to 1).
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {340, 860, 100, 200}, 0.25f, 1.0f},
        {FillMethod::Horizontal, 1, 0.25f, {640, 860, 100, 200}, 1.0f, 1.0f},
        {FillMethod::Vertical, 0, 0.5f, {340, 860, 400, 100}, 1.0f, 0.5f},
        {FillMethod::Vertical, 1, 0.5f, {340, 960, 400, 100}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        UiDrawList list = Draw();
        ASSERT_EQ(list.vertices.size(), 4u);
        ExpectRect(VertexBounds(list), c.bounds.x, c.bounds.y, c.bounds.width, c.bounds.height);
        float uMax = 0, vMax = 0;
        for (const UiVertex& v : list.vertices) {
            uMax = std::max(uMax, v.uv.x);
            vMax = std::max(vMax, v.uv.y);
        }
        EXPECT_NEAR(uMax, c.uMax, 1e-5f);
        EXPECT_NEAR(vMax, c.vMax, 1e-5f);
    }

    // Nothing filled means no quad at all, not one of zero width. Amounts outside 0..1 are
    // clamped: 1.7 reads back as 1 and -2 as 0.
    image.SetFillAmount(0);
    EXPECT_TRUE(Draw().vertices.empty());
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-2);
    EXPECT_EQ(image.fillAmount(), 0.0f);
}

TEST_F(ImageDrawTest, RadialFillCoversItsShareSweepingFromTheOrigin) {
    // No sprite is set, so the fill has to shape a plain tinted rect too.
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = static_cast<int>(Origin360::Bottom);
    const float full = 400.0f * 200.0f;
    for (float amount : {0.125f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        image.SetFillAmount(amount);
        UiDrawList list = Draw();
        // Area grows with the angle but not linearly on a non-square rect; check the
        // symmetric points, and that the whole is covered exactly once at 1.
        if (amount == 0.25f || amount == 0.5f || amount == 1.0f) {
            // For a quarter that is 80000 * 0.25 = 20000, give or take one square unit.
            EXPECT_NEAR(TriangleArea(list), full * amount, 1.0f) << amount;
        }
        // Also runs for 0.125 and 0.8, which have no exact area here; a sweep that covered some
        // part twice at full fill would exceed this bound.
        EXPECT_LE(TriangleArea(list), full * 1.0001f);
    }

    // A quarter clockwise from the bottom is the lower-left quarter; counter-clockwise the
    // lower-right one.
    image.SetFillAmount(0.25f);
    ExpectRect(VertexBounds(Draw()), 340, 860, 200, 100, "clockwise");
    image.fillClockwise = false;
    ExpectRect(VertexBounds(Draw()), 540, 860, 200, 100, "counter-clockwise");
    // fillClockwise is still false, so the sweep runs from the top towards the left and covers the
    // upper-left quarter.
    image.fillOrigin = static_cast<int>(Origin360::Top);
    ExpectRect(VertexBounds(Draw()), 340, 960, 200, 100, "from the top");
}

TEST_F(ImageDrawTest, SlicedImageKeepsTheBorderAndStretchesTheMiddle) {
    image.sprite = MakeRoundedRectSprite(24);
    image.type = ImageType::Sliced;
    UiDrawList list = Draw();
    ASSERT_EQ(list.vertices.size(), 36u);  // nine quads
    EXPECT_EQ(list.commands[0].texture, image.sprite->texture);
    ExpectRect(VertexBounds(list, 0, 4), 340, 860, 24, 24, "bottom-left corner");
    // Quad 4, at vertex 16, is the centre: 340 + 24 = 364 across, and 400 - 2 * 24 = 352 by 200 -
    // 2 * 24 = 152 in size.
    ExpectRect(VertexBounds(list, 16, 4), 364, 884, 352, 152, "middle");
    float u = 0;
    for (size_t i = 0; i < 4; ++i) u = std::max(u, list.vertices[i].uv.x);
    // The sprite is 96 units wide with a border of 24, so the corner quad may sample only the
    // first quarter of the texture.
    EXPECT_NEAR(u, 24.0f / 96.0f, 1e-5f);

    // Smaller than its border: the border shrinks, nothing overlaps.
    image.GetComponent<RectTransform>()->sizeDelta = {30, 30};
    // Two borders of 24 need 48 units but only 30 are there. The centre stays at (540, 960), so
    // the rect starts at 525, 945.
    list = Draw();
    ExpectRect(VertexBounds(list), 525, 945, 30, 30);
    EXPECT_NEAR(TriangleArea(list), 900, 0.01f);
}

TEST_F(ImageDrawTest, ABigCornerIsPaintedCoarserButSlicedTheSame) {
    // Four times 280 makes 1120 layout units, more than the 512 pixels allowed for the texture, so
    // units and pixels differ here.
    image.sprite = MakeRoundedRectSprite(280);
    image.type = ImageType::Sliced;
    image.GetComponent<RectTransform>()->sizeDelta = {700, 700};
    const Texture& tex = *image.sprite->texture;
    EXPECT_EQ(image.sprite->size.x, 1120.0f);  // the layout's units are unchanged
    EXPECT_LE(tex.width, 512);
    UiDrawList list = Draw();
    ExpectRect(VertexBounds(list, 0, 4), 190, 610, 280, 280, "bottom-left corner");
    float u = 0;
    for (size_t i = 0; i < 4; ++i) u = std::max(u, list.vertices[i].uv.x);
    // 280 / 1120 is the same share as 24 / 96: texture coordinates depend on the layout size, not
    // on the painted resolution.
    EXPECT_NEAR(u, 0.25f, 1e-5f);
    // Still a rounded shape: clear in the corner, solid inside and along the middle of an edge.
    EXPECT_LT(tex.GetPixel(0, 0).a, 0.01f);
    // The corner takes a quarter of the texture, so the pixel at width / 16 lies 0.75 * sqrt(2) =
    // 1.06 radii from the arc's centre, just outside the shape.
    EXPECT_GT(tex.GetPixel(tex.width / 2, tex.height / 2).a, 0.99f);
    EXPECT_GT(tex.GetPixel(0, tex.height / 2).a, 0.4f);
    EXPECT_LT(tex.GetPixel(tex.width / 16, tex.height / 16).a, 0.01f);
}

TEST_F(ImageDrawTest, GroupsMultiplyAlphaAndHideAtZero) {
    image.color = Color(1, 1, 1, 0.8f);
    auto& outer = canvas.AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    auto& inner = image.gameObject().AddComponent<CanvasGroup>();
    inner.alpha = 0.5f;
    UiDrawList list = Draw();
    ASSERT_FALSE(list.vertices.empty());
    // 0.8 of the image times 0.5 for each group gives 0.2; EffectiveAlpha covers the groups only,
    // hence 0.25. The group on the image's own object counts like one above it.
    EXPECT_NEAR(list.vertices[0].color.a, 0.2f, 1e-5f);
    EXPECT_NEAR(ui::EffectiveAlpha(image.gameObject()), 0.25f, 1e-6f);
    EXPECT_TRUE(ui::IsVisible(image.gameObject()));

    outer.alpha = 0;
    EXPECT_TRUE(Draw().vertices.empty());
    EXPECT_FALSE(ui::IsVisible(image.gameObject()));
    // Opaque again, so that only the inactive object can explain the empty list that follows.
    outer.alpha = 1;
    image.gameObject().SetActive(false);
    EXPECT_TRUE(Draw().vertices.empty());
    EXPECT_FALSE(ui::IsVisible(image.gameObject()));
}

TEST_F(ImageDrawTest, DrawingOrderFollowsCanvasOrderThenTheTree) {
    image.color = Color(1, 0, 0);
    auto& child = MakeImage(image.gameObject(), {0, 0}, {10, 10});
    child.color = Color(0, 1, 0);
    auto& top = MakeImage(MakeCanvas(5), {0, 0}, {20, 20});
    top.color = Color(0, 0, 1);
    // Made last but drawn first, so the canvas order decides and not the order of creation. Each
    // image is one quad, which puts their first vertices at 0, 4, 8 and 12.
    auto& bottom = MakeImage(MakeCanvas(-1), {0, 0}, {30, 30});
    bottom.color = Color(1, 1, 0);
    UiDrawList list = Draw();
    ASSERT_EQ(list.vertices.size(), 16u);
    EXPECT_EQ(list.vertices[0].color, bottom.color);
    EXPECT_EQ(list.vertices[4].color, image.color);
    EXPECT_EQ(list.vertices[8].color, child.color);
    EXPECT_EQ(list.vertices[12].color, top.color);
    EXPECT_EQ(list.commands.size(), 1u);  // one texture throughout: one command
}

TEST_F(ImageDrawTest, MaskClipsWhatLiesBelowIt) {
    image.gameObject().AddComponent<RectMask>();
    auto& child = MakeImage(image.gameObject(), {200, 0}, {200, 300});  // x 640..840, y 810..1110
    child.color = Color(0, 1, 0);
    UiDrawList list = Draw();
    ASSERT_GT(list.vertices.size(), 4u);
    // The first four vertices are the masking image itself. The rest is the child, cut to the
    // overlap x 640..740, y 860..1060; its vertex count is left open.
    Rect clipped = VertexBounds(list, 4);
    ExpectRect(clipped, 640, 860, 100, 200);
    // 80000 for the parent plus 20000 for the visible part of the child: the geometry itself is
    // cut.
    EXPECT_NEAR(TriangleArea(list), 400 * 200 + 100 * 200, 0.5f);
}

}  // namespace
