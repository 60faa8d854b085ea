#pragma once
// Short reads of the current engine's InputSystem for game code.
#include <string_view>

#include "platform/input/input_system.h"

namespace ko {

class Input {
public:
    static InputSystem& system() { return Engine::Current().GetSystem<InputSystem>(); }
    static float GetAxis(std::string_view name) { return system().GetAxis(name); }
    static bool GetKey(Key key) { return system().GetKey(key); }
    static bool GetKeyDown(Key key) { return system().GetKeyDown(key); }
    // A world finger (or a Space tap) went down this frame; presses on buttons do not count.
    static bool GetPointerDown() { return system().GetPointerDown(); }
};

}  // namespace ko
