#pragma once
// The pieces the candy scene is assembled from, and the numbers they share.
#include <string>

#include "modes/scene_kit/shared_material.h"
#include "platform/engine/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

class PointRotate;
class UIStageDirector;

namespace candy_content {

// The candy: a disc of sugar with the shape pressed into it.
inline constexpr float kCandyRadius = 0.12f;
inline constexpr float kCandyThickness = 0.012f;
inline constexpr float kGrooveHalfWidth = 0.0036f;
inline constexpr float kGrooveFloor = 0.004f;  // the groove's bottom, above the candy's underside
inline constexpr float kPathNodeRadius = 0.005f;

// The room: the candy lies on its plate at the world's middle once its table has opened.
inline const ko::Vector3 kPlatePosition{0, 1.2f, 0};
inline constexpr float kTableTop = 0.88f;  // the tables' height before they rise to the plate
inline constexpr float kTableSpacing = 0.58f;

// The theme: warm caramel on a dark cloth, pink accents.
inline const ko::Color kCaramel = ko::Color::Hex(0xE9A640);
inline const ko::Color kGroove = ko::Color::Hex(0x9A5A1E);
inline const ko::Color kPink = ko::Color::Hex(0xFF7FB0);

// A material of one colour (or picture), shared through the resources under `path`.
using scene_kit::SharedMaterial;

// The layers the candy parts live on, named on first use.
void NameLayers();

// Registers "Prefab/Candy1".."Prefab/Candy13", the path node and stroke templates, the seated
// figure, the twelve cloth pictures "Texture/1".."Texture/12" and the table materials.
void RegisterTemplates();

// What the room hands to the stage controller.
struct Room {
    ko::GameObject* tablesRoot = nullptr;
    ko::GameObject* tables[4] = {};
    ko::GameObject* curtains[4] = {};
    ko::GameObject* cameraPoses[4] = {};
    ko::GameObject* overview = nullptr;
};
Room BuildRoom();

// The stage root (cloth, plate, box), the needle with its rings and dust, the strokes' parent.
struct Stage {
    ko::GameObject* root = nullptr;
    ko::GameObject* cloth = nullptr;
    ko::GameObject* plate = nullptr;
    ko::GameObject* box = nullptr;
    ko::GameObject* needle = nullptr;
    ko::GameObject* needlePoint = nullptr;
    ko::GameObject* rings[3] = {};  // white, green, red
    ko::GameObject* ringsParent = nullptr;
    ko::GameObject* dust = nullptr;
    ko::GameObject* lines = nullptr;
};
Stage BuildStage();

// The gauge and the stage panel, on a canvas under the HUD's result screens.
struct Canvas {
    PointRotate* gauge = nullptr;
    UIStageDirector* director = nullptr;
};
Canvas BuildCanvas();

}  // namespace candy_content
