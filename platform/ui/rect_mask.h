#pragma once
// Clips everything below its object to its rectangle (the screen-space box around it).
#include "platform/engine/engine.h"

namespace ko {

class RectMask : public Component {};

}  // namespace ko
