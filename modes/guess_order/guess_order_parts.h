#pragma once
// The pieces the guess-the-order scene is assembled from: a dark room with three big lamps
// on the far wall above a double door, a console with the three answer buttons, and the
// start button on its pedestal in front of it.
#include <array>
#include <string>
#include <vector>

#include "modes/guess_order/guess_order_stage_manager.h"
#include "modes/scene_kit/shared_material.h"
#include "platform/engine/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace guess_order_content {

// The theme: a deep violet room, the lamps' own colours, pink and cyan trim.
inline const ko::Color kFloor = ko::Color::Hex(0x1E1B33);
inline const ko::Color kWall = ko::Color::Hex(0x2B2648);
inline const ko::Color kMetal = ko::Color::Hex(0x3C3760);
inline const ko::Color kTrim = ko::Color::Hex(0xFF5CA8);
inline const ko::Color kTrimSecond = ko::Color::Hex(0x7CE0FF);
inline const ko::Color kStartGreen = ko::Color::Hex(0x35C759);

// Where things stand.
inline constexpr float kLampSpacing = 2.7f;
inline constexpr float kLampHeight = 5.7f;
inline constexpr float kWallZ = 12.0f;
inline constexpr float kButtonSpacing = 1.3f;
inline constexpr float kConsoleZ = 2.3f;
inline constexpr float kConsoleTop = 0.9f;
inline constexpr float kStartZ = 3.55f;  // behind the console

// The colour of light index k (the HUD's slots use the same ones).
ko::Color LampColor(int index);
// Light index k's symbol, so the lamps read without their colours: a disc, a triangle, a
// square. An outline in the xy plane, about `size` across.
std::vector<ko::Vector2> SymbolOutline(int index, float size);

using scene_kit::SharedMaterial;

// The room: floor, walls and the doorway with its two door leaves (each with its animator).
struct Room {
    std::array<ko::Animator*, 2> doors{};
};
Room BuildRoom();
// The three lamps; returns each lamp's light object (inactive: off).
std::array<ko::GameObject*, 3> BuildLamps();
// The console and its three buttons, wired into the stage.
void BuildConsole(GuessOrderStageManager& stage);
// The start button and its bobbing sign, wired into the stage.
void BuildStart(GuessOrderStageManager& stage);
// The camera with its motion helper, the four viewpoints and the light.
void BuildCameraRig(GuessOrderStageManager& stage);
// The answering clock and the prompt line, under the HUD's canvas.
void BuildScreenParts(ko::GameObject& screen, ko::Color accent);

}  // namespace guess_order_content
