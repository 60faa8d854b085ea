/*
 * Runs a whole engine inside a gtest fixture so that UI tests can build widgets, touch them and
 * measure what would be drawn. Boxes and images go under a canvas, Tap feeds a finger through the
 * input system while frames step, and Draw turns the current widgets into a draw list. The free
 * functions below reduce such a list to a bounding box or a covered area that a test can compare
 * with expected numbers.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

// A fresh engine with a portrait screen at the reference size, and widget builders.
class UiTest : public ::testing::Test {
protected:
    UiTest() : input(engine.GetSystem<ko::InputSystem>()), ui(engine.GetSystem<ko::UiSystem>()) {
        engine.rethrowExceptions = true;
        input.SetScreenSize(1080, 1920);
    }

    ko::GameObject& MakeCanvas(int sortingOrder = 0) {
        auto& obj = ko::GameObject::Create("canvas");
        obj.AddComponent<ko::Canvas>().sortingOrder = sortingOrder;
        return obj;
    }

    // A child with a RectTransform anchored (and pivoted) at `anchor` of its parent.
    ko::RectTransform& MakeBox(ko::GameObject& parent, ko::Vector2 anchor, ko::Vector2 position,
                               ko::Vector2 size, const char* name = "box") {
        auto& obj = ko::GameObject::Create(name, &parent.transform());
        auto& rt = obj.AddComponent<ko::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return rt;
    }

    ko::Image& MakeImage(ko::GameObject& parent, ko::Vector2 position, ko::Vector2 size,
                         const char* name = "image") {
        return MakeBox(parent, {0.5f, 0.5f}, position, size, name).gameObject().AddComponent<ko::Image>();
    }

    ko::UiDrawList Draw() {
        ko::UiDrawList list;
        ui.BuildDrawList(list, input.screenWidth(), input.screenHeight());
        return list;
    }

    void Tap(ko::Vector2 at, int frames = 1) {
        // Press and release fall in different frames; `frames` sets how long the finger stays
        // down, and the last step lets the release be handled before the test goes on.
        input.InjectFingerDown(1, at);
        engine.StepFrames(frames);
        input.InjectFingerUp(1);
        engine.StepFrames(1);
    }

    // Must stay declared before the two references: members are initialised in declaration order,
    // and both are fetched from the engine.
    ko::Engine engine;
    ko::InputSystem& input;
    ko::UiSystem& ui;
};

// The box around a draw list's vertices.
inline ko::Rect VertexBounds(const ko::UiDrawList& list, size_t first = 0, size_t count = SIZE_MAX) {
    // Starts inside out so that the first vertex replaces all four; an empty range returns x and y
    // of 1e30 with a size of -2e30.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Compares `count` with what is left, because first + SIZE_MAX would wrap. With 10 vertices
    // and first 4, a count of 3 ends at 7 and the default ends at 10.
    size_t end = count < list.vertices.size() - std::min(first, list.vertices.size()) ? first + count
                                                                                      : list.vertices.size();
    for (size_t i = first; i < end; ++i) {
        const auto& v = list.vertices[i];
        x0 = std::min(x0, v.pos.x);
        x1 = std::max(x1, v.pos.x);
        y0 = std::min(y0, v.pos.y);
        y1 = std::max(y1, v.pos.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The area the list's triangles cover, in square pixels.
inline float TriangleArea(const ko::UiDrawList& list) {
    float area = 0;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        ko::Vector2 a = list.vertices[list.indices[i]].pos, b = list.vertices[list.indices[i + 1]].pos,
                    c = list.vertices[list.indices[i + 2]].pos;
        // Half the cross product of two edges; fabs makes the winding irrelevant. Overlapping
        // triangles are each counted in full.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

inline void ExpectRect(const ko::Rect& r, float x, float y, float w, float h, const char* what = "") {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}
