#pragma once
// The pieces the secret-message scene is assembled from: a long warm hall, the guard with
// its path and line of sight, the two talkers, the camera behind them and the bubble.
#include "modes/scene_kit/shared_material.h"
#include "modes/secret_message/seccret_message_stage_manager.h"
#include "platform/engine/engine.h"
#include "platform/render/material.h"

namespace secret_message_content {

// The theme: honey wood and cream walls, the mode's gold and violet accents.
inline const ko::Color kFloor = ko::Color::Hex(0xC98B52);
inline const ko::Color kCarpet = ko::Color::Hex(0x6C4FD1);
inline const ko::Color kWall = ko::Color::Hex(0xF3E2C7);
inline const ko::Color kGold = ko::Color::Hex(0xFFC940);
inline const ko::Color kGuard = ko::Color::Hex(0x2F3A66);

// The guard walks along x between the path points; the talkers stand further down +z,
// the way it faces when it looks.
inline constexpr float kPathHalf = 4.0f;
inline constexpr float kTalkersZ = 5.0f;
inline constexpr float kTalkersGap = 0.75f;  // each from the middle
inline constexpr float kSightLength = 7.5f;
inline constexpr float kSightHalfWidth = 2.4f;  // at its far end

using scene_kit::SharedMaterial;

void BuildHall();
// The guard, its path points, its line of sight and its shot, wired into the stage.
void BuildGuard(SeccretMessageStageManager& stage);
// The player and the neighbour, wired into the stage.
void BuildTalkers(SeccretMessageStageManager& stage);
void BuildCamera();
// The speech bubble with its dots, under the HUD's canvas, wired into the stage.
void BuildBubble(SeccretMessageStageManager& stage, ko::GameObject& screen);

}  // namespace secret_message_content
