#pragma once
// The pieces both marble yards are built from: the sandy look, the glass marbles with their
// coloured swirls, the local player's figure, boxes for borders and walls, viewpoints and
// the sun. The marble toss and the marble wall scenes use them alike.
#include <string>

#include "modes/scene_kit/shared_material.h"
#include "platform/engine/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace marble_props {

inline constexpr const char* kMarbleTemplate = "Prefab/Mode5MarbleGame/Marble";

inline constexpr float kMarbleRadius = 0.12f;
inline constexpr float kMarbleMass = 2.0f;

// The yard: warm sand, sun-bleached wooden borders; the mode's purple and gold on the marks.
inline const ko::Color kSand = ko::Color::Hex(0xEBCB8B);
inline const ko::Color kSandDark = ko::Color::Hex(0xD9B36F);
inline const ko::Color kWood = ko::Color::Hex(0xB7835A);
inline const ko::Color kWoodDark = ko::Color::Hex(0x8E5F3E);
inline const ko::Color kPurple = ko::Color::Hex(0x9B6BFF);
inline const ko::Color kGold = ko::Color::Hex(0xFFD23F);

// A material of one colour, shared through the resources under `path`.
using scene_kit::SharedMaterial;
// A sand texture with a faint grain, shared.
ko::MaterialPtr SandMaterial();

// A solid box (a border, a wall, a floor slab): a mesh and, with `solid`, a box collider.
ko::GameObject& Box(const std::string& name, ko::Vector3 center, ko::Vector3 size,
                    const ko::MaterialPtr& material, bool solid = true, float bounciness = 0.3f);
// A flat disc in the xz plane facing up, centred on the origin.
ko::MeshPtr Disc(float radius, int segments);

// An empty object at `at`, turned `yaw` about the vertical and tilted `pitch` down.
ko::Transform& Viewpoint(const std::string& name, ko::Vector3 at, float pitch, float yaw);
// An empty object at `at` looking at `target`.
ko::Transform& ViewpointLooking(const std::string& name, ko::Vector3 at, ko::Vector3 target);
// The sun, from behind the shooter's left shoulder, and the sky's look.
void SetTheLook();

// The marbles' glass-and-swirl skins; the last one, red and black, is the enemy's.
inline constexpr int kLookCount = 6;
inline constexpr int kEnemyLook = kLookCount - 1;
ko::MaterialPtr MarbleMaterial(int look);

// Trees and bushes round a yard spanning x in [minX, maxX] and z in [-halfZ, halfZ], on the
// ground at `groundY`; they frame the yard and never stand in it.
void PlantSurroundings(float minX, float maxX, float halfZ, float groundY);

// Registers the marble template and the local player's figure
// ("Prefab/Character/Mode5MarbleGame/MarbleGamePlayer") once per engine.
void RegisterMarbleTemplates();

}  // namespace marble_props
