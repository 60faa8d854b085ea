#pragma once
// Internal to the renderer: an SDL window with an OpenGL 3.3 core context, both released
// with the object. Only the renderer's .cpp files include this.
#include <memory>
#include <string>

struct SDL_Window;

namespace ko {

struct WindowOptions;

class SdlWindow {
public:
    // nullptr and `error` filled when there is no display or no suitable GL.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The drawable size in pixels.
    void Size(int& width, int& height) const;
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    // 0: no sync, 1: every vertical blank, 2: every second one (falls back to 1).
    void SetSwapInterval(int count);
    void Swap();

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool fullscreen_ = false;
    int swapInterval_ = -1;
};

}  // namespace ko
