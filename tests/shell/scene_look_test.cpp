/*
 * Checks what ApplySceneLook leaves in the shared RenderSettings and which lights it adds to the
 * scene. Each test builds an engine, applies one look, then reads back the current settings and
 * the Light objects found in the scene.
 */
#include <gtest/gtest.h>

#include <optional>

#include "content/scene_look.h"
#include "platform/engine/engine.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace {

TEST(SceneLook, ReplacesThePreviousScenesLookAndLightsTheSceneWithItsSun) {
    ko::Engine engine;
    // A previous scene's ambient and fog must not carry over.
    ko::RenderSettings::Current().ambientSky = ko::Color::Hex(0x123456);
    ko::RenderSettings::Current().fogColor = ko::Color::Hex(0x654321);

    ApplySceneLook({.skyTop = ko::Color::Hex(0x3B5B7A),
                    .skyHorizon = ko::Color::Hex(0xF6D7B0),
                    .fogStart = 14,
                    .fogEnd = 40,
                    .sun = SceneSun{.name = "Lamp", .eulerAngles = {58, 30, 0}, .intensity = 0.95f}});

    const ko::RenderSettings& look = ko::RenderSettings::Current();
    EXPECT_EQ(look.skyTop, ko::Color::Hex(0x3B5B7A));
    EXPECT_EQ(look.fogColor, ko::Color::Hex(0xF6D7B0));  // the horizon, unless told otherwise
    EXPECT_EQ(look.fogStart, 14);
    EXPECT_EQ(look.fogEnd, 40);
    // Neither field is named in the look, so both must equal a default-constructed RenderSettings;
    // the planted 0x123456 would fail here.
    EXPECT_EQ(look.ambientSky, ko::RenderSettings{}.ambientSky);
    EXPECT_EQ(look.skyGround, ko::RenderSettings{}.skyGround);

    std::vector<ko::Light*> lights = ko::GameObject::FindObjectsOfType<ko::Light>();
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0]->gameObject().name, "Lamp");
    EXPECT_FLOAT_EQ(lights[0]->intensity, 0.95f);
    EXPECT_NEAR(lights[0]->transform().eulerAngles().x, 58, 1e-3);
}

TEST(SceneLook, ALookWithoutASunAddsNoLightAndKeepsItsOwnFog) {
    ko::Engine engine;
    // The fog differs from the horizon on purpose: falling back to the horizon would give 0x1E1A33
    // and fail the check.
    ApplySceneLook({.skyHorizon = ko::Color::Hex(0x1E1A33), .fogColor = ko::Color::Hex(0x141226)});
    EXPECT_EQ(ko::RenderSettings::Current().fogColor, ko::Color::Hex(0x141226));
    EXPECT_TRUE(ko::GameObject::FindObjectsOfType<ko::Light>().empty());
}

}  // namespace
