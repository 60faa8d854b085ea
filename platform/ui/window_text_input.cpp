/*
 * Forwards to SDL only while its video subsystem is initialised, so headless runs skip it.
 */
#include "platform/ui/window_text_input.h"

#include <SDL.h>

namespace ko {

void StartWindowTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void StopWindowTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

}  // namespace ko
