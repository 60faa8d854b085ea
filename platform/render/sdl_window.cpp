/*
 * Creates an SDL window with its GL context and controls its size, fullscreen mode, vsync and
 * buffer swaps. Open stores each handle in the object as soon as it exists, so an early return
 * lets the destructor undo just the steps that succeeded. The setters remember the last state and
 * skip SDL calls that would change nothing.
 */
#include "platform/render/sdl_window.h"

#include <SDL.h>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/render/render_system.h"

namespace ko {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // Other parts (audio, input) start their own SDL subsystems; video is counted separately.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = Format("no video: {0}", SDL_GetError());
        return nullptr;
    }
    // Set only after a successful start, so the destructor's quit balances SDL's count.
    w->videoStarted_ = true;
#ifdef KNOCKOUT_GLES  // OpenGL ES 3.0: WebGL 2 in a browser
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // These attributes, like the version above, must be set before SDL_CreateWindow, which uses
    // them to choose the pixel format.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene draws straight into the back buffer at full size without anti-aliasing.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    // No high-DPI drawable: pointer events and pixels then share one coordinate system.
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags);
    if (!w->window_) {
        // Formatted before the return destroys w, because the destructor's SDL calls could replace
        // the message.
        error = Format("no window: {0}", SDL_GetError());
        return nullptr;
    }
    w->fullscreen_ = options.fullscreen;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = Format("no OpenGL 3.3 core context: {0}", SDL_GetError());
        return nullptr;
    }
    // OpenWindow builds the GL renderer right after this, and that needs a current context.
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    return w;
}

// Releases in reverse order of creation; each check covers a step that Open may not have reached.
// Only video is quit, so other SDL subsystems keep running.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Size(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    // SDL returns 0 on success. After a refusal fullscreen_ keeps its old value, so the next
    // toggle asks for the same switch again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        Debug::LogWarning(Format("fullscreen switch refused: {0}", SDL_GetError()));
}

void SdlWindow::SetSwapInterval(int count) {
    count = std::clamp(count, 0, 2);
    if (count == swapInterval_) return;
    // Holds the request, not the outcome: if 2 is refused and 1 is used instead, this stays 2, and
    // OnRender's call each frame does not retry. The initial -1 lies outside 0..2, so the first
    // call always reaches SDL.
    swapInterval_ = count;
    if (SDL_GL_SetSwapInterval(count) != 0 && count == 2) SDL_GL_SetSwapInterval(1);
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace ko
