#pragma once
// The HUD's pictures, drawn at start: bar fills, answer slots, icons. Each is registered as a
// sprite under its resource path (the sprite's name is its path).
#include <string>

#include "platform/render/texture.h"

namespace hud_content {

inline constexpr const char* kPowerGreen = "UITexture/Pb_green_1";
inline constexpr const char* kPowerRed = "UITexture/Pb_red_1";
inline constexpr const char* kGuessDefault = "UITexture/Guess_Default";
inline constexpr const char* kGuessError = "UITexture/Guess_Error";
inline constexpr const char* kGuessColorPrefix = "UITexture/Guess_";  // + light index 0..2
inline constexpr const char* kBossWarning = "UITexture/No10_R_1";
inline constexpr const char* kBossHealth = "UITexture/No10_G_1";
inline constexpr const char* kBarWhite = "UITexture/UI_Bar_White";  // tinted fills
inline constexpr const char* kIconHome = "UITexture/UI_Icon_Home";
inline constexpr const char* kIconExit = "UITexture/UI_Icon_Exit";
inline constexpr const char* kIconPlaying = "UITexture/UI_Icon_Playing";
inline constexpr const char* kIconSurvived = "UITexture/UI_Icon_Survived";
inline constexpr const char* kIconEliminated = "UITexture/UI_Icon_Eliminated";
inline constexpr const char* kIconMarble = "UITexture/UI_Icon_Marble";
inline constexpr const char* kIconCard = "UITexture/UI_Icon_Card";
inline constexpr const char* kIconFinger = "UITexture/UI_Icon_Finger";
inline constexpr const char* kIconVideo = "UITexture/UI_Icon_Video";
inline constexpr const char* kIconWhisper = "UITexture/UI_Icon_Whisper";
inline constexpr const char* kIconTrophy = "UITexture/UI_Icon_Trophy";
inline constexpr const char* kIconSkull = "UITexture/UI_Icon_Skull";
inline constexpr const char* kMarker = "UITexture/UI_Marker";

// The colours of the three lights of the guess-the-order mode, by light index.
ko::Color GuessLightColor(int index);

// Draws every picture and registers it with the current engine (again on a new engine).
void RegisterHudSprites();

// A registered sprite, or nullptr.
ko::SpritePtr HudSprite(const std::string& path);

}  // namespace hud_content
