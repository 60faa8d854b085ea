/*
 * Writes a scene's look into the engine's shared render settings and, when one is given, creates
 * its sun.
 */
#include "content/scene_look.h"

#include "platform/engine/engine.h"
#include "platform/render/light.h"

void ApplySceneLook(const SceneLook& look) {
    ko::RenderSettings& current = ko::RenderSettings::Current();
    // Must come first: unset optionals are skipped below, so without it the former scene's values
    // would stay.
    current = ko::RenderSettings{};
    current.skyTop = look.skyTop;
    current.skyHorizon = look.skyHorizon;
    if (look.skyGround) current.skyGround = *look.skyGround;
    current.fogColor = look.fogColor.value_or(look.skyHorizon);
    current.fogStart = look.fogStart;
    current.fogEnd = look.fogEnd;
    if (look.ambientSky) current.ambientSky = *look.ambientSky;
    if (look.ambientGround) current.ambientGround = *look.ambientGround;
    if (!look.sun) return;
    ko::GameObject& sun = ko::GameObject::Create(look.sun->name);
    sun.transform().SetEulerAngles(look.sun->eulerAngles);
    auto& light = sun.AddComponent<ko::Light>();
    // Left unset, colour and intensity keep the light component's own defaults.
    if (look.sun->color) light.color = *look.sun->color;
    if (look.sun->intensity) light.intensity = *look.sun->intensity;
}
