#pragma once
// The marble toss's yard (see marbles_yard.cpp).
#include "platform/engine/engine.h"

namespace marbles_content {

// Builds the yard into the scene being built: floor, hole (with its CenterHoleLogic), rings,
// the shooting line, borders.
ko::GameObject& BuildYard();

}  // namespace marbles_content
