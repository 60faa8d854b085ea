#pragma once
// The pieces the glass bridge scene is assembled from, and its layout: the start platform at
// height 10 behind z = 8.8, eight rows of two panels every 4 units from z = 10.5, the finish
// line at z = 42.5 on the far platform, water far below.
#include <memory>
#include <string>

#include "core/game_mode.h"
#include "modes/scene_kit/shared_material.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/engine.h"
#include "platform/render/material.h"

class CrossBridgeDIrControl;

namespace glass_bridge_content {

inline constexpr float kBridgeHeight = 10.0f;
inline constexpr float kPlatformTop = 10.2f;  // where the crowd stands before the bridge
inline constexpr float kPlatformFrontZ = 8.8f;
inline constexpr float kPanelWidth = 3.0f;  // across (x)
inline constexpr float kPanelDepth = 3.0f;  // along (z)
inline constexpr float kGlassThickness = 0.12f;
inline constexpr int kRows = 8;
inline constexpr float kFirstRowZ = 10.5f;
inline constexpr float kRowPitch = 4.0f;
inline constexpr float kFinishZ = 42.5f;
inline constexpr float kWaterHeight = 0.0f;
inline constexpr float kFigureRadius = 0.32f;
inline constexpr float kFigureHeight = 1.65f;

// The theme: night blue, teal glass with white edges, warm lamps.
inline const ko::Color kSkyTop = ko::Color::Hex(0x0B1330);
inline const ko::Color kSkyHorizon = ko::Color::Hex(0x1D3A6B);
inline const ko::Color kGlassColor = ko::Color(0.35f, 0.86f, 0.84f, 0.55f);
inline const ko::Color kFrameColor = ko::Color::Hex(0xF2F6FA);
inline const ko::Color kSteelColor = ko::Color::Hex(0x33415C);
inline const ko::Color kPlatformColor = ko::Color::Hex(0x27406B);
inline const ko::Color kPlatformTopColor = ko::Color::Hex(0x3A8FD0);
inline const ko::Color kFinishColor = ko::Color::Hex(0xFFD23F);
inline const ko::Color kWaterColor = ko::Color::Hex(0x0E3A52);
inline const ko::Color kLampColor = ko::Color::Hex(0xFFE08A);
// A saturated glow: a near-white one reads as pale glass from above.
inline const ko::Color kFlashColor = ko::Color(0.45f, 1.0f, 0.55f);

using scene_kit::SharedMaterial;
ko::AudioClipPtr Sound(std::string_view path);

// The fixed set: platforms, the frame and rails of the bridge, the finish, the water, lamps.
// Returns the finish line object.
ko::GameObject& BuildSet();

using ControllerPtr = std::shared_ptr<const ko::AnimatorController>;
ControllerPtr MakeJumperController();

// Template factories.
ko::GameObject& NormalBridgeItem(ko::Transform* parent);
ko::GameObject& TemperingBridgeItem(ko::Transform* parent);
ko::GameObject& BridgeLightFlash(ko::Transform* parent);
ko::GameObject& BridgeDebrisPiece(ko::Transform* parent);
ko::GameObject& LocalCharacter(ko::Transform* parent, const ControllerPtr& controller);
ko::GameObject& JumperCharacter(ko::Transform* parent, const ControllerPtr& controller);

// The jump buttons' canvas, under the HUD's result screens.
CrossBridgeDIrControl& BuildJumpButtons(GameMode mode);

}  // namespace glass_bridge_content
