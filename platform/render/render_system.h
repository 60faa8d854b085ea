#pragma once
// The renderer's turn in the engine's frame. Without a window it is the null renderer: the
// components, cameras and projections all work and nothing is drawn. With a window (SDL2 +
// OpenGL 3.3 core) OnRender presents the previous frame, then draws every enabled camera by
// depth and the UI draw list into the back buffer, where the frame waits for captures until
// the next OnRender shows it.
//
//   auto& render = engine.GetSystem<ko::RenderSystem>();
//   render.OpenWindow({.title = "Knockout"});
//   render.SetUiSource(ui.DrawSource());
//   while (!ko::Application::quitRequested()) {
//       render.PollEvents([&](const void* e) { input.HandleEvent(e); });
//       engine.Step(dt);
//   }
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/frame_plan.h"
#include "platform/render/letterbox.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen.h"
#include "platform/render/ui_draw_list.h"

namespace ko {

struct WindowOptions {
    std::string title = "Knockout";
    int width = 540;  // portrait by default
    int height = 960;
    int vSyncCount = -1;    // 0, 1, 2; -1 keeps QualitySettings::vSyncCount
    bool headless = false;  // no window at all: the null renderer
    bool resizable = true;
    bool fullscreen = false;
    bool hidden = false;  // drawn but never shown (clips made offscreen)
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;
};

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The current engine's renderer (created on first use).
    static RenderSystem& Current();

    // Opens the window. False (and a log line saying why) when there is no display or no
    // OpenGL 3.3; the renderer then stays the null one. A headless request opens nothing.
    bool OpenWindow(const WindowOptions& options = {});
    void CloseWindow();
    bool hasWindow() const { return window_ != nullptr; }

    // Takes the window's pending SDL events: handles quit (Application::Quit), resizes and
    // F11 (fullscreen) itself, and hands every event (an SDL_Event*) to `forward`.
    void PollEvents(const std::function<void(const void* sdlEvent)>& forward = {});

    void SetUiSource(UiDrawSource source) { ui_ = std::move(source); }

    // The frame the last OnRender drew (3D and UI). False / nullptr without a window or
    // before the first frame.
    bool CaptureToPng(const std::filesystem::path& path);
    TexturePtr CaptureFrame();

    // The size the game draws at, in pixels (540 x 960 headless): the window's drawable size,
    // narrowed to a portrait area in the middle when the window is wider (letterbox.h).
    int width() const { return width_; }
    int height() const { return height_; }
    // Where that area lies in the window, and the window's own drawable size.
    const ScreenArea& area() const { return area_; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    bool fullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }

    RenderSettings& settings() { return settings_; }
    RenderRegistry& registry() { return registry_; }

    // What `camera` draws at the current quality level, window or not (from `eye` when given).
    void PlanFrame(const Camera& camera, CameraFrame& out, const std::optional<ViewEye>& eye = {});
    // Asked for every camera of a drawn frame: a place to draw it from instead of its own. What
    // the game reads of its cameras (projections, input) is not changed by it.
    using EyeSource = std::function<std::optional<ViewEye>(const Camera&)>;
    void SetEyeSource(EyeSource source) { eyes_ = std::move(source); }
    const RenderStats& lastFrameStats() const { return stats_; }

    // A generated picture painted at load goes to the rasteriser with the next frame, drawn or
    // not, so its CPU pixels are given back then and not when it is first shown. Without a
    // window nothing is kept.
    void QueueUpload(const TexturePtr& texture);

    void OnRender() override;

private:
    struct Window;
    void RefreshSize();

    RenderRegistry registry_;
    RenderSettings settings_;
    UiDrawSource ui_;
    EyeSource eyes_;
    UiDrawList uiList_;
    FrameBuilder builder_;
    CameraFrame frame_;
    RenderStats stats_;
    int width_ = Screen::kHeadlessWidth;
    int height_ = Screen::kHeadlessHeight;
    int windowWidth_ = Screen::kHeadlessWidth;
    int windowHeight_ = Screen::kHeadlessHeight;
    ScreenArea area_{0, 0, Screen::kHeadlessWidth, Screen::kHeadlessHeight};
    std::unique_ptr<Window> window_;
    std::vector<std::weak_ptr<Texture>> uploads_;
};

}  // namespace ko
