#pragma once
// A scene's look: its sky, fog and ambient light, and the sun (or lamp) that lights it. A
// scene builder names what differs from the renderer's defaults and applies it once.
#include <optional>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/render_settings.h"

struct SceneSun {
    std::string name = "Sun";
    ko::Vector3 eulerAngles{};  // where it shines from
    std::optional<ko::Color> color = std::nullopt;
    std::optional<float> intensity = std::nullopt;
};

struct SceneLook {
    ko::Color skyTop = ko::RenderSettings{}.skyTop;
    ko::Color skyHorizon = ko::RenderSettings{}.skyHorizon;
    std::optional<ko::Color> skyGround = std::nullopt;
    std::optional<ko::Color> fogColor = std::nullopt;  // the horizon's colour unless told otherwise
    float fogStart = ko::RenderSettings{}.fogStart;
    float fogEnd = ko::RenderSettings{}.fogEnd;
    std::optional<ko::Color> ambientSky = std::nullopt;
    std::optional<ko::Color> ambientGround = std::nullopt;
    std::optional<SceneSun> sun = std::nullopt;
};

// Replaces the scene-wide look with `look` (nothing of the previous scene's stays) and
// creates its sun.
void ApplySceneLook(const SceneLook& look);
