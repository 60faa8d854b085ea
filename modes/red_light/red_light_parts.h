#pragma once
// The pieces the red light scene is assembled from.
#include <memory>
#include <vector>

#include "modes/scene_kit/scene_sound.h"
#include "modes/scene_kit/shared_material.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace red_light_content {

inline constexpr const char* kBulletLineTemplate = "Prefab/Mode2CrossRoad/BulletLine";

// The layout: numbers a careful runner finishes in about 25 of the 45 seconds with.
inline constexpr float kStartX = -20.0f;
inline constexpr float kFinishX = 20.0f;
inline constexpr float kFieldHalfWidth = 8.0f;
inline const ko::Vector3 kRespawnCentre{-24, 0, 0};
inline const ko::Vector3 kRespawnScale{4, 1, 12};
inline const ko::Vector3 kEndPointCentre{24, 0, 0};
inline const ko::Vector3 kEndPointScale{4, 1, 12};
inline const ko::Vector3 kDollPosition{28, 0, 0};
inline constexpr float kLocalSpeed = 3.2f;
inline constexpr float kAgentMinSpeed = 2.8f;
inline constexpr float kAgentMaxSpeed = 3.4f;
inline constexpr float kAgentRadius = 0.4f;
inline constexpr float kFigureHeight = 1.7f;

// The theme: a mint field, coral accents.
inline const ko::Color kFloorColor = ko::Color::Hex(0xBFE8C4);
inline const ko::Color kStripeColor = ko::Color::Hex(0xA6D9AE);
inline const ko::Color kWallColor = ko::Color::Hex(0xF2766B);
inline const ko::Color kStartColor = ko::Color::Hex(0xFFFFFF);
inline const ko::Color kFinishColor = ko::Color::Hex(0xF2564B);

// A material of one colour, shared through the resources under `path`.
using scene_kit::SharedMaterial;

// What the field hands to the stage controller and the navigation mesh.
struct Field {
    ko::GameObject* startLine = nullptr;
    ko::GameObject* endLine = nullptr;
    ko::GameObject* endPointArea = nullptr;
    std::vector<ko::NavBox> floors;
    std::vector<ko::NavBox> obstacles;
};
Field BuildField();

// A generated sound, shared through the resources under `path`.
using scene_kit::Sound;

// The guard doll: a tall toy robot with its lamp face, vision fan and turning head, facing +z
// until it wakes.
ko::GameObject& BuildDoll();
// The gun towers beside the doll; returns the muzzle points.
std::vector<ko::Transform*> BuildGuns();

using ControllerPtr = std::shared_ptr<const ko::AnimatorController>;

// The runners' animation description, shared by every runner.
ControllerPtr MakeRunnerController();

// Template factories.
ko::GameObject& LocalCharacter(ko::Transform* parent, const ControllerPtr& controller);
ko::GameObject& PuppetCharacter(ko::Transform* parent, const ControllerPtr& controller);
ko::GameObject& BulletLine(ko::Transform* parent);

}  // namespace red_light_content
