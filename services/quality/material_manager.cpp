/*
 * Pushes one quality number and one ambient colour into each non-null material of the list, where
 * shaders can read them.
 */
#include "services/quality/material_manager.h"

#include <algorithm>

#include "platform/render/render_settings.h"

void MaterialManager::Initialize(int quality) {
    // A quality of 0 becomes 1 and 5 becomes 3.
    int level = std::clamp(quality, 1, 3);
    ko::Color ambient = ko::RenderSettings::Current().ambientSky;
    for (const ko::MaterialPtr& material : materials) {
        if (!material) continue;
        material->SetInt("_Quality", level);
        material->SetColor("_BaseColor", ambient);
    }
}
