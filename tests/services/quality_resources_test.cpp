/*
 * Checks what a device tier and the stored shadow switch do to materials, lights, renderers and
 * the main camera. The tests build small scenes in a headless engine, register materials under
 * resource paths and then read back keywords, shadow modes and visible layers.
 * QualityResourcesManager is reached through its static Instance, while MaterialManager is a
 * component that puts itself in a static field. Repeated calls on the same objects show that a new
 * setting also undoes the previous one.
 */
#include <gtest/gtest.h>

#include "platform/engine/layers.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_settings.h"
#include "platform/store/prefs.h"
#include "services/quality/material_manager.h"
#include "services/quality/quality_manager.h"
#include "services/quality/quality_resources_manager.h"

namespace {

using Pellion::Client::Game::Tool::DeviceRate;
using Pellion::Client::Game::Tool::QualityManager;

// Preferences are closed before and after each test, so a shadow switch stored by one cannot reach
// the next.
class QualityResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.rethrowExceptions = true;
        ko::Prefs::Close();
    }
    void TearDown() override { ko::Prefs::Close(); }

    // Registers an empty material under its full path and names it after the last part:
    // "Materials/Map/Floor" becomes "Floor". The manager picks materials by path, so the folder
    // decides how each one is treated.
    ko::MaterialPtr Material(const std::string& path) {
        auto material = ko::Material::Create(path.substr(path.rfind('/') + 1));
        ko::Resources::Register<ko::Material>(path, material);
        return material;
    }

    ko::Engine engine;
};

TEST_F(QualityResourcesTest, TheTierSetsSpecularAndShadowKeywordsOnTheGameMaterials) {
    auto floor = Material("Materials/Map/Floor");
    auto skin = Material("Materials/Player/Skin");
    auto boss = Material("Materials/Enemy/Boss");
    auto special = Material("Materials/Enemy/Guard_4_Lamp");
    auto gun = Material("Materials/Weapon/Gun");
    // Lies outside the map, player, enemy and weapon folders, so it must gain no keywords.
    auto elsewhere = Material("Materials/Sky/Top");
    QualityResourcesManager* manager = QualityResourcesManager::Instance();

    manager->Initialize(DeviceRate::Good);
    EXPECT_TRUE(manager->specularHighlights);
    for (const auto& m : {floor, skin, boss, gun}) {
        SCOPED_TRACE(m->name);
        EXPECT_TRUE(m->IsKeywordEnabled("_SPECGLOSSMAP"));
        EXPECT_TRUE(m->IsKeywordEnabled("_SPECULAR_COLOR"));
    }
    EXPECT_TRUE(floor->receivesShadows()) << "the map receives shadows";
    EXPECT_FALSE(skin->receivesShadows());
    EXPECT_FALSE(gun->receivesShadows());
    EXPECT_TRUE(special->shaderKeywords().empty()) << "enemy materials marked _4_ are left alone";
    EXPECT_TRUE(elsewhere->shaderKeywords().empty());

    // Runs on the same materials, so the keywords set by the higher tier have to be switched off
    // again, not just left unset.
    manager->Initialize(DeviceRate::Simple);
    EXPECT_FALSE(manager->specularHighlights);
    EXPECT_FALSE(boss->IsKeywordEnabled("_SPECGLOSSMAP"));
    EXPECT_FALSE(floor->IsKeywordEnabled("_SPECULAR_COLOR"));
}

TEST_F(QualityResourcesTest, ShadowsFollowTheStoredSwitch) {
    // The renderer sits on a child, so HandleShadows has to reach below the object it is given.
    ko::GameObject& merged = ko::GameObject::Create("Merged");
    ko::GameObject& child = ko::GameObject::Create("Part", &merged.transform());
    ko::MeshRenderer& renderer =
        ko::AddMeshRenderer(child, ko::primitives::Cube(), ko::Material::Create("m"));
    ko::GameObject& sun = ko::GameObject::Create("Sun");
    sun.tag = "DirectionalLight";
    ko::Light& sunLight = sun.AddComponent<ko::Light>();
    ko::GameObject& menuSun = ko::GameObject::Create("Menu sun");
    // The two tags are treated differently: with shadows off both lights lose their shadows, but
    // only the "DirectionalLight" object is deactivated as well.
    menuSun.tag = "DirectionalLightNotInGameScene";
    ko::Light& menuLight = menuSun.AddComponent<ko::Light>();

    QualityResourcesManager::Instance()->HandleShadows(&merged);  // "SHADOW" absent: off
    EXPECT_FALSE(renderer.castShadows);
    EXPECT_EQ(sunLight.shadows, ko::LightShadows::None);
    EXPECT_FALSE(sun.activeSelf());
    EXPECT_EQ(menuLight.shadows, ko::LightShadows::None);
    EXPECT_TRUE(menuSun.activeSelf());

    // The switch is read on each call, so storing 1 and calling again is enough to bring the
    // shadows back.
    ko::Prefs::Get().SetInt(QualityManager::SHADOW, 1);
    QualityResourcesManager::Instance()->HandleShadows(&merged);
    EXPECT_TRUE(renderer.castShadows);
    EXPECT_NE(menuLight.shadows, ko::LightShadows::None);
}

TEST_F(QualityResourcesTest, TheMainCameraLeavesOutTheLayersTooCostlyForTheTier) {
    // The layers need their names before InitializeCamera runs; the checks below then use the
    // numbers 8 and 9.
    ko::LayerMask::SetLayerName(8, "HighQuality");
    ko::LayerMask::SetLayerName(9, "MiddleQuality");
    ko::GameObject& cameraObject = ko::GameObject::Create("Camera");
    cameraObject.tag = "MainCamera";
    ko::Camera& camera = cameraObject.AddComponent<ko::Camera>();

    // Whether the camera should still draw the HighQuality and MiddleQuality layers at that tier.
    struct Case {
        DeviceRate rate;
        bool high;
        bool middle;
    };
    // One camera goes through all three tiers in turn, losing one more layer at each step, while
    // the UI layer stays out and the default layer stays in throughout.
    for (Case c : {Case{DeviceRate::Fantastic, true, true}, Case{DeviceRate::Good, false, true},
                   Case{DeviceRate::Simple, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.rate));
        QualityResourcesManager::Instance()->InitializeCamera(c.rate);
        EXPECT_FALSE(camera.Renders(ko::LayerMask::kUI));
        EXPECT_TRUE(camera.Renders(ko::LayerMask::kDefault));
        EXPECT_EQ(camera.Renders(8), c.high);
        EXPECT_EQ(camera.Renders(9), c.middle);
    }
}

TEST_F(QualityResourcesTest, TheMaterialManagerSetsQualityAndAmbientColour) {
    MaterialManager& manager = ko::GameObject::Create("Materials").AddComponent<MaterialManager>();
    EXPECT_EQ(MaterialManager::Instance, &manager);
    auto water = ko::Material::Create("Water");
    // The null entry stands for an unassigned slot, which Initialize has to pass over.
    manager.materials = {water, nullptr};
    ko::RenderSettings::Current().ambientSky = ko::Color(0.2f, 0.3f, 0.4f);

    // The quality is mapped, not passed through: 0 gives 1, 2 gives 2, and 7 gives 3.
    for (auto [quality, expected] : {std::pair{0, 1}, std::pair{2, 2}, std::pair{7, 3}}) {
        manager.Initialize(quality);
        EXPECT_EQ(water->GetInt("_Quality"), expected) << quality;
    }
    // Green and blue of the base colour follow the ambient sky set above; red is not compared.
    ko::Color base = water->GetColor("_BaseColor");
    EXPECT_FLOAT_EQ(base.g, 0.3f);
    EXPECT_FLOAT_EQ(base.b, 0.4f);
}

}  // namespace
