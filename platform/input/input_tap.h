#pragma once
// The input that reaches the game in one frame, as plain values, and a tap on it: a recorder
// copies each frame's events, a replay puts recorded ones in their place. Every source (the
// window's events, a bot's injected fingers and keys) passes here, so a replay that feeds the
// same events on the same frames gives the game the same notifications.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/input/key.h"

namespace ko {

struct InputEvent {
    enum class Kind : uint8_t { Down = 0, Move = 1, Up = 2, KeyChange = 3, Text = 4 };
    Kind kind = Kind::Down;
    int finger = 0;
    Vector2 pos;
    bool hasPos = true;
    Key key = Key::None;
    bool down = false;
    std::string text;
    bool fromWindow = false;  // the player's own device, not an injection (never recorded)
};

class InputTap {
public:
    virtual ~InputTap() = default;
    // Called once a frame, before the events are handled; may read, replace or drop them.
    virtual void OnFrameInput(std::vector<InputEvent>& events) = 0;
};

}  // namespace ko
