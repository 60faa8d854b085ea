#pragma once
// The name bar that floats over a character: the HUD's player template, following `target`.
#include <string>

#include "platform/engine/engine.h"
#include "ui/player_hud.h"

namespace scene_kit {

// A name bar `offset` above `target` reading `name` (in the local player's style when `isMine`);
// nullptr when the HUD's template is not registered.
PlayerHud* AttachNameBar(ko::Transform& target, ko::Vector3 offset, const std::string& name, bool isMine);

}  // namespace scene_kit
