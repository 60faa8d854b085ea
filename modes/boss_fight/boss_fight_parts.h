#pragma once
// The pieces the boss-fight scene is assembled from, and its layout: a runway along +z with
// three lanes of pick-ups, the end line, and the arena with the boss beyond it.
#include "modes/boss_fight/boss_fight_stage_manager.h"
#include "modes/scene_kit/shared_material.h"
#include "platform/engine/engine.h"
#include "platform/render/material.h"

namespace boss_fight_content {

inline constexpr float kRunSpeed = 5.0f;
inline constexpr float kSteerPerPixel = 0.006f;
inline constexpr float kTrackHalfWidth = 1.7f;
inline constexpr float kFirstRow = 10.0f;
inline constexpr float kRowSpacing = 5.0f;
inline constexpr int kRows = 11;
inline constexpr float kLanes[3] = {-0.85f, 0.0f, 0.85f};
inline constexpr float kEndLineZ = 64.0f;
inline const ko::Vector3 kArenaCentre{0, 0, 74};
inline const ko::Vector3 kFightPos{0, 0, 70.0f};
inline const ko::Vector3 kBossPos{0, 0, 74.4f};
inline constexpr float kBossScale = 3.0f;
inline constexpr float kPickUpHeight = 0.75f;

// The theme: a hot red runway with sunny yellow trims.
inline const ko::Color kRunway = ko::Color::Hex(0xFF5C5C);
inline const ko::Color kTrim = ko::Color::Hex(0xFFC940);

using scene_kit::SharedMaterial;

// The runway, its spawn points with their shadows, the end line and the arena; the boss's
// place and the fighting place go into the stage.
void BuildTrack(BossFightStageManager& stage);
// The boss in the arena, its logic in the stage.
void BuildBoss(BossFightStageManager& stage);
// The camera with its motion helper and the three viewpoints.
void BuildCameraRig(BossFightStageManager& stage);
// The runner and the two pick-up templates.
void RegisterTemplates();

// Turns its object about y at a steady rate: the pick-ups, so they catch the eye.
class Spin : public ko::Component {
public:
    float degreesPerSecond = 120;
    void Update() override;
};

}  // namespace boss_fight_content
