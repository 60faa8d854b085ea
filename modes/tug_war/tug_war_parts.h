#pragma once
// The pieces the tug-of-war scene is assembled from, and its layout.
#include <memory>

#include "modes/scene_kit/shared_material.h"
#include "modes/tug_war/tug_war_stage_manager.h"
#include "platform/anim/animator_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/material.h"

namespace tug_war_content {

// The gap of water between the platforms' edges, at z = -kEdge and +kEdge.
inline constexpr float kEdge = 2.0f;
// Each team's front seat stands this far from the centre: a rope 5.5 units toward one side
// (the win) leaves the losers' front member just short of its edge.
inline constexpr float kFrontSeat = 8.0f;
inline constexpr float kSeatSpacing = 0.6f;
inline constexpr float kSeatSide = 0.4f;  // off the rope, on the side of the holding hand
inline constexpr int kSeatsPerTeam = 15;
inline constexpr float kPlatformLength = 40.0f;
inline constexpr float kPlatformWidth = 5.0f;
inline constexpr float kWaterY = -2.2f;
inline constexpr float kRopeY = 0.95f;
inline constexpr float kFigureHeight = 1.65f;
inline constexpr float kFigureRadius = 0.3f;

// The theme: team One's warm orange, team Two's sky blue, over teal water.
inline const ko::Color kTeamOne = ko::Color::Hex(0xFF8A3D);
inline const ko::Color kTeamTwo = ko::Color::Hex(0x4DA3FF);
inline const ko::Color kWater = ko::Color::Hex(0x1B86B4);

using scene_kit::SharedMaterial;

// The platforms, the water, the edge and water volumes, the centre buoy and the win marks.
void BuildArena();
// The rope line at the origin with its ribbon; the seats of both teams are written into the
// stage.
ko::Transform& BuildRope(TugWarStageManager& stage);
// The camera on its rig, which drifts after the rope until the decision.
void BuildCamera(ko::Transform& rope);
// The two viewpoints the camera goes to at the decision.
void BuildResultViews(TugWarStageManager& stage);
// The character templates.
void RegisterCharacterTemplates();

}  // namespace tug_war_content
