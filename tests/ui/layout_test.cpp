/*
 * Checks how canvas units turn into screen pixels: first the canvas scale, then anchored and
 * nested boxes, scale and rotation about the pivot, and the way back from a pixel position to an
 * anchored one. The expected numbers are worked out by hand from a 1080x1920 reference screen,
 * where one unit is one pixel, with y growing upwards.
 */
#include <cmath>

#include "ui_fixture.h"

using namespace ko;

namespace {

TEST_F(UiTest, CanvasScaleBlendsWidthAndHeight) {
    struct Case {
        int w, h;
        float scale;
    };
    // The expected scale is the geometric mean of w / 1080 and h / 1920. For 1920x1080 that is
    // sqrt(1.778 * 0.5625) = 1, where a plain average would give 1.17.
    const Case cases[] = {
        {1080, 1920, 1.0f}, {540, 960, 0.5f}, {1920, 1080, 1.0f}, {1080, 2340, std::sqrt(2340.0f / 1920.0f)}};
    auto& canvas = *MakeCanvas().GetComponent<Canvas>();
    for (const Case& c : cases) {
        input.SetScreenSize(c.w, c.h);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas.size().x * c.scale, static_cast<float>(c.w), 0.01f);
        EXPECT_EQ(canvas.ScreenToCanvas({static_cast<float>(c.w), 0}).x, canvas.size().x);
    }
    canvas.matchWidthOrHeight = 0.0f;  // the width alone decides
    input.SetScreenSize(1920, 1080);
    EXPECT_NEAR(canvas.scaleFactor(), 1920.0f / 1080.0f, 1e-4f);
}

TEST_F(UiTest, AnchoredRectsLandOnTheScreenAtTwoSizes) {
    auto& canvas = MakeCanvas();
    auto& topRight = MakeBox(canvas, {1, 1}, {-48, -48}, {200, 100}, "top right");
    auto& panel = MakeBox(canvas, {0, 0}, {}, {}, "panel");
    panel.anchorMax = {1, 1};
    panel.pivot = {0.5f, 0.5f};
    panel.sizeDelta = {-96, -96};  // the whole canvas less 48 on each side
    auto& inPanel = MakeBox(panel.gameObject(), {0, 0}, {10, 20}, {50, 60}, "in panel");
    auto& centred = MakeBox(panel.gameObject(), {0.5f, 0.5f}, {0, 100}, {300, 300}, "centred");

    struct Case {
        int w, h;
        float s;
    };
    for (const Case& c : {Case{1080, 1920, 1.0f}, Case{540, 960, 0.5f}}) {
        input.SetScreenSize(c.w, c.h);
        // The box hangs by its top right corner, 48 units in from the screen's corner. Its left
        // edge is therefore 48 + 200 = 248 units from the right and its bottom 48 + 100 = 148 from
        // the top.
        ExpectRect(topRight.screenRect(), c.w - 248 * c.s, c.h - 148 * c.s, 200 * c.s, 100 * c.s,
                   "top right");
        ExpectRect(panel.screenRect(), 48 * c.s, 48 * c.s, c.w - 96 * c.s, c.h - 96 * c.s, "panel");
        ExpectRect(inPanel.screenRect(), 58 * c.s, 68 * c.s, 50 * c.s, 60 * c.s, "in panel");
        ExpectRect(centred.screenRect(), c.w / 2.0f - 150 * c.s, c.h / 2.0f - 50 * c.s, 300 * c.s, 300 * c.s,
                   "centred");
        EXPECT_NEAR(panel.rect().width, 984, 0.01f);  // canvas units do not change with the screen
    }

    // A wider screen keeps the corner widget in its corner.
    input.SetScreenSize(1440, 1920);
    // The scale is now sqrt(1440 / 1080), about 1.155, so the margin is about 55 px.
    Rect r = topRight.screenRect();
    EXPECT_NEAR(r.x + r.width, 1440 - 48 * canvas.GetComponent<Canvas>()->scaleFactor(), 0.01f);
}

TEST_F(UiTest, ScaleAndRotationApplyAroundThePivot) {
    auto& canvas = MakeCanvas();
    auto& box = MakeBox(canvas, {0.5f, 0.5f}, {0, 0}, {200, 100});
    box.transform().SetLocalScale({2, 2, 1});
    ExpectRect(box.screenRect(), 540 - 200, 960 - 100, 400, 200, "scaled");

    box.transform().SetLocalScale({1, 1, 1});
    box.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(box.screenRect(), 540 - 50, 960 - 100, 100, 200, "turned");
    // Turned, the box covers x 490..590 and y 860..1060. The first point is inside only after the
    // turn, the second only before it.
    EXPECT_TRUE(box.ContainsScreenPoint({540, 1050}));
    EXPECT_FALSE(box.ContainsScreenPoint({630, 960}));

    box.pivot = {0, 0};  // turning about the bottom-left corner
    ExpectRect(box.screenRect(), 540 - 100, 960, 100, 200, "turned about the corner");
}

TEST_F(UiTest, ScreenPositionRoundTripsThroughAnchoredPosition) {
    input.SetScreenSize(540, 960);
    auto& canvas = MakeCanvas();
    auto& parent = MakeBox(canvas, {0, 1}, {100, -100}, {400, 400});
    parent.transform().SetLocalScale({2, 2, 1});
    auto& child = MakeBox(parent.gameObject(), {0.5f, 0.5f}, {}, {10, 10});
    // The position in pixels has to be taken back through the canvas scale of 0.5 and the parent's
    // scale of 2, then measured from the parent's centre, where the child is anchored.
    child.SetScreenPosition({300, 400});
    EXPECT_NEAR(child.screenPosition().x, 300, 1e-3f);
    EXPECT_NEAR(child.screenPosition().y, 400, 1e-3f);

    child.SetSize({80, 40});
    EXPECT_NEAR(child.rect().width, 80, 1e-4f);
    child.anchorMin = {0, 0};
    child.anchorMax = {1, 1};
    child.SetSize({80, 40});  // stretched anchors: the size is the parent's plus sizeDelta
    EXPECT_NEAR(child.sizeDelta.x, 80 - 400, 1e-4f);
    EXPECT_NEAR(child.rect().height, 40, 1e-4f);
}

}  // namespace
