#pragma once
// A window test's window and the folder its captures go to: the folder named by
// `keepVariable` when that is set (kept for a look afterwards), else a temporary one that goes
// with this object.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace test_support {

class WindowShots {
public:
    WindowShots(const char* keepVariable, const std::string& stem) {
        const char* keep = std::getenv(keepVariable);
        kept_ = keep != nullptr;
        dir_ = keep ? std::filesystem::path(keep)
                    : std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(getpid()));
    }
    ~WindowShots() {
        std::error_code ignored;
        if (!kept_ && opened_) std::filesystem::remove_all(dir_, ignored);
    }
    WindowShots(const WindowShots&) = delete;
    WindowShots& operator=(const WindowShots&) = delete;

    // Opens the window on the current render system, drawing `engine`'s interface on top.
    bool Open(ko::Engine& engine, const char* title, int width = 540, int height = 960) {
        engine.settings.headless = false;
        auto& render = ko::RenderSystem::Current();
        if (!render.OpenWindow({.title = title, .width = width, .height = height, .vSyncCount = 0}))
            return false;
        render.SetUiSource(engine.GetSystem<ko::UiSystem>().DrawSource());
        std::filesystem::create_directories(dir_);
        opened_ = true;
        return true;
    }

    // Lets `settle` frames draw, then captures the window and reads the picture back.
    ko::TexturePtr Shot(ko::Engine& engine, const std::string& name, int settle = 2) {
        engine.StepFrames(settle);
        std::filesystem::path file = dir_ / (name + ".png");
        if (!ko::RenderSystem::Current().CaptureToPng(file)) return nullptr;
        return ko::LoadPng(file);
    }

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    bool kept_ = false;
    bool opened_ = false;
};

// Where a widget lies in a picture of the window, in the picture's pixels.
struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the end
    int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

inline Region RegionOf(const ko::GameObject& widget, const ko::Texture& shot) {
    const ko::RectTransform* rt = widget.GetComponent<ko::RectTransform>();
    if (!rt) return {};
    ko::Rect r = rt->screenRect();
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    float sx = static_cast<float>(shot.width) / static_cast<float>(input.screenWidth());
    float sy = static_cast<float>(shot.height) / static_cast<float>(input.screenHeight());
    auto clampX = [&](float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, shot.width); };
    auto clampY = [&](float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, shot.height); };
    return {clampX(r.x * sx), clampY(r.y * sy), clampX((r.x + r.width) * sx), clampY((r.y + r.height) * sy)};
}

inline float Brightness(ko::Color c) {
    return (c.r + c.g + c.b) / 3;
}

// The median brightness inside a region: a panel's fill rather than what is drawn on it.
inline float MedianBrightness(const ko::Texture& shot, Region r) {
    std::vector<float> values;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) values.push_back(Brightness(shot.GetPixel(x, y)));
    if (values.empty()) return -1;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The share of a region's pixels far in brightness from its median: glyphs, icons and edges
// on a flat fill. A plain fill, or nothing, has none.
inline float DetailShare(const ko::Texture& shot, Region r, float by = 0.3f) {
    float median = MedianBrightness(shot, r);
    int far = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) far += std::abs(Brightness(shot.GetPixel(x, y)) - median) > by;
    return r.area() ? static_cast<float>(far) / static_cast<float>(r.area()) : 0.0f;
}

// The share of a region's pixels that differ between two pictures of the same size.
inline float ChangedShare(const ko::Texture& a, const ko::Texture& b, Region r, float by = 0.08f) {
    if (a.width != b.width || a.height != b.height || !r.area()) return 0;
    int changed = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            ko::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            changed += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > by;
        }
    return static_cast<float>(changed) / static_cast<float>(r.area());
}

}  // namespace test_support
