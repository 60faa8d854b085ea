#pragma once
// What the UI hands the renderer each frame: screen-space triangles in drawing order, one
// command per texture change. Screen pixels, (0, 0) at the bottom left.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/texture.h"

namespace ko {

struct UiVertex {
    Vector2 pos;
    Vector2 uv;
    Color color;
};

struct UiDrawCmd {
    TexturePtr texture;  // nullptr: plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCmd> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// The UI registers one source with the renderer; it fills the list for a screen size.
using UiDrawSource = std::function<void(UiDrawList& out, int screenWidth, int screenHeight)>;

}  // namespace ko
