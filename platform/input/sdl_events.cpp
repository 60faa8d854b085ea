// The only place that knows SDL's events: window pixels with y down, touches in 0..1.
#include <SDL.h>

#include "platform/input/input_system.h"

namespace ko {

namespace {

Key MapKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_c:
            return Key::C;
        default:
            return Key::None;
    }
}

// A game pad's buttons as the keys they stand for: the pad steers like the arrows, A acts
// like Space, B goes back and Y is C.
Key MapPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::C;
        default:
            return Key::None;
    }
}

}  // namespace

void InputSystem::HandleSdlEvent(const void* sdlEvent) {
    if (!sdlEvent) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    // What this event queues came from the player's device (a replay tells it from its own).
    struct MarkFromWindow {
        std::vector<RawEvent>& queue;
        size_t from;
        ~MarkFromWindow() {
            for (size_t i = from; i < queue.size(); ++i) queue[i].fromWindow = true;
        }
    } mark{queue_, queue_.size()};
    // Window pixels (y down) to the game's screen, which may be a letterboxed part of it.
    const bool area = windowWidth_ > 0 && windowHeight_ > 0;
    const float w = static_cast<float>(area ? windowWidth_ : screenWidth_);
    const float h = static_cast<float>(area ? windowHeight_ : screenHeight_);
    const Vector2 origin(static_cast<float>(area ? areaX_ : 0), static_cast<float>(area ? areaY_ : 0));
    auto mouse = [&](int x, int y) {
        return Vector2(static_cast<float>(x), h - static_cast<float>(y)) - origin;
    };
    auto touch = [&](float x, float y) { return Vector2(x * w, (1.0f - y) * h) - origin; };

    switch (e.type) {
        // SDL mirrors touches as mouse events and the mouse as touches; take each from its source.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            InjectFingerDown(kMouseFinger, mouse(e.button.x, e.button.y));
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            InjectFingerUp(kMouseFinger, mouse(e.button.x, e.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            InjectFingerMove(kMouseFinger, mouse(e.motion.x, e.motion.y));
            return;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            InjectFingerDown(TouchIndex(e.tfinger.fingerId, true), touch(e.tfinger.x, e.tfinger.y));
            return;
        case SDL_FINGERMOTION: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            int index = TouchIndex(e.tfinger.fingerId, false);
            if (index > 0) InjectFingerMove(index, touch(e.tfinger.x, e.tfinger.y));
            return;
        }
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            int index = TouchIndex(e.tfinger.fingerId, false);
            ReleaseTouchIndex(e.tfinger.fingerId);
            if (index > 0) InjectFingerUp(index, touch(e.tfinger.x, e.tfinger.y));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            Key key = MapKey(e.key.keysym.sym);
            if (key != Key::None) InjectKey(key, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Key key = MapPadButton(e.cbutton.button);
            if (key != Key::None) InjectKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Opened pads send their buttons; SDL closes them when it shuts down.
            SDL_GameControllerOpen(e.cdevice.which);
            return;
        case SDL_TEXTINPUT:
            InjectText(e.text.text);
            return;
        case SDL_WINDOWEVENT:
            // A window's first event: from now on pads plugged in (or already there) are heard.
            if (!padsStarted_) {
                padsStarted_ = true;
                if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !area)
                SetScreenSize(e.window.data1, e.window.data2);
            return;
        default:
            return;
    }
}

}  // namespace ko
