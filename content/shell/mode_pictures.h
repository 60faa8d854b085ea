#pragma once
// The games' pictures ("Texture/Mode/Mode_{number}") and the hidden game's question mark
// ("Texture/Mode/Mode_Random"), generated once and registered as sprites.
#include <string>

#include "core/game_mode.h"
#include "platform/render/texture.h"

namespace shell_content {

inline constexpr const char* kRandomModePicture = "Texture/Mode/Mode_Random";

std::string ModePicturePath(GameMode mode);
// Makes the pictures the resources do not have yet.
void RegisterModePictures();
// The symbol of the one game without a folder.
void PaintGuessMarbleSymbol(ko::Texture& t);

}  // namespace shell_content
