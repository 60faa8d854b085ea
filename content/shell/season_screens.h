#pragma once
// The season director with its screens: the canvas, the new-season showcase and the season
// bar over a match. Registered as the director's object template.
#include "platform/engine/object.h"

namespace shell_content {

ko::GameObject& BuildSeasonDirector(ko::Transform* parent);

}  // namespace shell_content
