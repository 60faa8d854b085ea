#pragma once
// Moves its object with the touching world fingers: each frame the object's screen point
// follows the fingers' mean movement, at the object's own depth in front of the camera.
#include "platform/engine/engine.h"

namespace ko {

class DragTranslate : public Component {
public:
    float sensitivity = 1.0f;

    void Update() override;
};

}  // namespace ko
