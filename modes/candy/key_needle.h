#pragma once
// Steering the needle with the arrow keys (or WASD): while a direction is held it presses a
// finger at the needle and drags it that way, slowly enough to follow the groove, so the keys
// go through the same judge as a finger; letting go lifts the needle.
#include "platform/engine/engine.h"

class KeyNeedle : public ko::Component {
public:
    static constexpr int kFinger = 7;
    float speed = 110.0f;  // pixels per second

    void Update() override;
    void OnDisable() override;

private:
    void Release();
    bool pressing_ = false;
    ko::Vector2 finger_;
};
