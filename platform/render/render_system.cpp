/*
 * Drives a rendered frame from the engine's registry to the window, and answers size and
 * fullscreen queries even with no engine or window. OpenWindow builds the SDL window, then the GL
 * renderer; both live in window_, and while that is null, drawing, event polling and uploads do
 * nothing. OnRender swaps out the previous frame, measures the window again, sends queued uploads,
 * then draws the cameras and the UI and sets framePending. Captures depend on that flag, so they
 * work only between a drawn OnRender and the next one.
 */
#include "platform/render/render_system.h"

#include <SDL.h>

#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/quality_tiers.h"
#include "platform/render/sdl_window.h"

namespace ko {

struct RenderSystem::Window {
    std::unique_ptr<SdlWindow> sdl;  // declared first: the GL objects go before the context
    std::unique_ptr<gl::Renderer> gl;
    // A drawn frame waits in the back buffer until the next frame's render: captures read it
    // there, and a software rasteriser finishes it while the game updates.
    bool framePending = false;
};

// Defined here, where Window is a complete type: the unique_ptr to it needs the full definition to
// delete it.
RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Current() {
    return Engine::Current().GetSystem<RenderSystem>();
}

RenderRegistry& RenderRegistry::Get() {
    return RenderSystem::Current().registry();
}

// Looks without creating: unlike Get, it never brings a RenderSystem into being, so callers must
// handle nullptr.
RenderRegistry* RenderRegistry::Find() {
    if (!Engine::Exists()) return nullptr;
    RenderSystem* rs = Engine::Current().FindSystem<RenderSystem>();
    return rs ? &rs->registry() : nullptr;
}

RenderSettings& RenderSettings::Current() {
    return RenderSystem::Current().settings();
}

int Screen::width() {
    // FindSystem rather than Current, so that asking for the size does not create a renderer as a
    // side effect.
    RenderSystem* rs = Engine::Exists() ? Engine::Current().FindSystem<RenderSystem>() : nullptr;
    return rs ? rs->width() : kHeadlessWidth;
}

int Screen::height() {
    RenderSystem* rs = Engine::Exists() ? Engine::Current().FindSystem<RenderSystem>() : nullptr;
    return rs ? rs->height() : kHeadlessHeight;
}

bool Screen::fullScreen() {
    RenderSystem* rs = Engine::Exists() ? Engine::Current().FindSystem<RenderSystem>() : nullptr;
    return rs && rs->fullscreen();
}

void Screen::SetFullScreen(bool on) {
    if (Engine::Exists()) RenderSystem::Current().SetFullscreen(on);
}

bool RenderSystem::OpenWindow(const WindowOptions& options) {
    Engine& engine = Engine::Current();
    if (options.vSyncCount >= 0) QualitySettings::SetVSyncCount(options.vSyncCount);
    // A headless request counts as success, and it closes a window that was already open.
    if (options.headless) {
        CloseWindow();
        engine.settings.headless = true;
        return true;
    }
    // A second call keeps the open window and ignores the new title, size and flags; only the
    // vsync count above has taken effect.
    if (window_) return true;
    std::string error;
    auto sdl = SdlWindow::Open(options, error);
    if (!sdl) {
        Debug::LogWarning(Format("no window, drawing nothing: {0}", error));
        return false;
    }
    // If the shaders fail, the two locals are destroyed in reverse order, so the GL objects go
    // while their context still exists.
    auto gl = std::make_unique<gl::Renderer>();
    if (!gl->ok()) {
        Debug::LogWarning("no window, drawing nothing: the OpenGL driver refused the shaders");
        return false;
    }
    window_ = std::make_unique<Window>();
    window_->sdl = std::move(sdl);
    window_->gl = std::move(gl);
    // Changed only once both parts exist, so a failed open leaves the setting as it was.
    // Texture::Generate reads it to decide whether to paint at once.
    engine.settings.headless = false;
    RefreshSize();
    return true;
}

void RenderSystem::CloseWindow() {
    window_.reset();
    width_ = windowWidth_ = Screen::kHeadlessWidth;
    height_ = windowHeight_ = Screen::kHeadlessHeight;
    area_ = {0, 0, width_, height_};
}

void RenderSystem::RefreshSize() {
    if (!window_) return;
    int w = 0, h = 0;
    window_->sdl->Size(w, h);
    windowWidth_ = std::max(0, w);
    windowHeight_ = std::max(0, h);
    area_ = PortraitArea(windowWidth_, windowHeight_);
    // The game's size is that of the portrait area, not of the window; OnRender hands both to the
    // GL renderer.
    width_ = area_.width;
    height_ = area_.height;
}

void RenderSystem::PollEvents(const std::function<void(const void* sdlEvent)>& forward) {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    RefreshSize();
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, or holding F11 would flip the mode over and over.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            default:
                break;
        }
        // Forwarded after the handling above, so a listener told of a resize already reads the new
        // size.
        if (forward) forward(&e);
    }
}

bool RenderSystem::fullscreen() const {
    return window_ && window_->sdl->fullscreen();
}

void RenderSystem::SetFullscreen(bool on) {
    if (!window_) return;
    window_->sdl->SetFullscreen(on);
    RefreshSize();
}

TexturePtr RenderSystem::CaptureFrame() {
    // A swap leaves the back buffer's contents undefined, so only a frame still waiting there can
    // be read.
    if (!window_ || !window_->framePending) return nullptr;
    auto picture = std::make_shared<Texture>();
    picture->name = "capture";
    if (!window_->gl->ReadFrame(*picture)) return nullptr;
    return picture;
}

bool RenderSystem::CaptureToPng(const std::filesystem::path& path) {
    TexturePtr picture = CaptureFrame();
    if (!picture) {
        Debug::LogWarning(Format("no capture for '{0}': nothing has been drawn in a window", path.string()));
        return false;
    }
    return SavePng(path, *picture);
}

void RenderSystem::PlanFrame(const Camera& camera, CameraFrame& out, const std::optional<ViewEye>& eye) {
    const QualityTier& tier = QualityTierFor(QualitySettings::GetQualityLevel());
    // The builder takes the distance before the map size, the reverse of QualityTier's order.
    // Level 2, for example, passes shadows on, 35 and 1024.
    builder_.Build(registry_, camera, {tier.shadows, tier.shadowDistance, tier.shadowMapSize, eye}, out);
}

void RenderSystem::QueueUpload(const TexturePtr& texture) {
    // Held as a weak_ptr: waiting here does not keep a texture alive, and one freed before the
    // next drawn frame is skipped.
    if (window_ && texture) uploads_.push_back(texture);
}

void RenderSystem::OnRender() {
    // Cleared first, so a call that draws nothing reports zeros and not the previous frame's
    // counts.
    stats_ = {};
    if (!window_) return;
    if (window_->framePending) {
        window_->sdl->Swap();
        window_->framePending = false;
    }
    window_->sdl->SetSwapInterval(QualitySettings::vSyncCount());
    RefreshSize();
    // framePending stays false on this path, so the next call swaps nothing, and queued uploads
    // wait for a frame that is drawn.
    if (width_ <= 0 || height_ <= 0) return;  // minimised
    gl::Renderer& gl = *window_->gl;
    const QualityTier& tier = QualityTierFor(QualitySettings::GetQualityLevel());
    gl.BeginFrame(area_, windowWidth_, windowHeight_, tier);
    for (const auto& weak : uploads_)
        if (TexturePtr t = weak.lock()) gl.Upload(t);
    uploads_.clear();
    for (Camera* camera : Camera::allCameras()) {
        PlanFrame(*camera, frame_, eyes_ ? eyes_(*camera) : std::nullopt);
        gl.DrawCamera(frame_, settings_);
        ++stats_.cameras;
    }
    if (ui_) {
        uiList_.Clear();
        ui_(uiList_, width_, height_);
        gl.DrawUi(uiList_);
    }
    gl.EndFrame();
    window_->framePending = true;
    stats_.drawCalls = gl.counters().drawCalls;
    stats_.triangles = gl.counters().triangles;
    stats_.instances = gl.counters().instances;
}

}  // namespace ko
