/*
 * Applies the quality tier to materials loaded from four folders, and the stored shadow switch to
 * merged meshes and tagged lights. The two paths are independent: the tier is passed in by the
 * caller, while the shadow switch is read from the store on each call. A changed switch therefore
 * shows only after the shadow methods run again. Camera layers are left to QualityManager.
 */
#include "services/quality/quality_resources_manager.h"

#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/prefs.h"
#include "services/quality/quality_manager.h"

using Pellion::Client::Game::Tool::DeviceRate;
using Pellion::Client::Game::Tool::QualityManager;

namespace {

constexpr std::string_view kSpecGlossMap = "_SPECGLOSSMAP";
constexpr std::string_view kSpecularColor = "_SPECULAR_COLOR";
constexpr std::string_view kSkippedEnemyMark = "_4_";

void ApplyLightShadows(std::string_view tag, bool shadows, bool deactivate) {
    for (ko::GameObject* obj : ko::GameObject::FindGameObjectsWithTag(tag)) {
        if (ko::Light* light = obj->GetComponent<ko::Light>())
            light->shadows = shadows ? ko::LightShadows::Soft : ko::LightShadows::None;
        // Outside the test for a light, so a tagged object without one is deactivated too.
        if (deactivate) obj->SetActive(false);
    }
}

}  // namespace

bool QualityResourcesManager::ShadowsOn() {
    // A missing key reads as 0, so shadows are off until something stores a non-zero value.
    return ko::Prefs::Get().GetInt(QualityManager::SHADOW, 0) != 0;
}

void QualityResourcesManager::Initialize(DeviceRate deviceRate) {
    specularHighlights = deviceRate == DeviceRate::Good || deviceRate == DeviceRate::Fantastic;
    for (std::string_view folder : {kMapMaterials, kPlayerMaterials, kEnemyMaterials, kWeaponMaterials}) {
        bool map = folder == kMapMaterials;
        for (const ko::MaterialPtr& material : ko::Resources::LoadAll<ko::Material>(std::string(folder))) {
            if (!material) continue;
            // Skipped before any keyword is touched, so these materials keep all three as they
            // were loaded. The mark counts in the enemy folder alone.
            if (folder == kEnemyMaterials && material->name.find(kSkippedEnemyMark) != std::string::npos)
                continue;
            material->SetKeyword(kSpecGlossMap, specularHighlights);
            material->SetKeyword(kSpecularColor, specularHighlights);
            // The keyword is a negative one: map materials get false and so receive shadows, the
            // other folders get true.
            material->SetKeyword(ko::Material::kReceiveShadowsOff, !map);
        }
    }
}

void QualityResourcesManager::HandleShadows(ko::GameObject* mergedMeshParent) {
    bool shadows = ShadowsOn();
    // A null parent skips only the meshes; the lights below are still updated.
    if (mergedMeshParent != nullptr)
        for (ko::MeshRenderer* renderer : mergedMeshParent->GetComponentsInChildren<ko::MeshRenderer>(true))
            renderer->castShadows = shadows;
    HandleDirectionalLight();
}

void QualityResourcesManager::HandleDirectionalLight() {
    bool shadows = ShadowsOn();
    ApplyLightShadows("DirectionalLight", shadows, true);
    ApplyLightShadows("DirectionalLightNotInGameScene", shadows, false);
}

void QualityResourcesManager::InitializeCamera(DeviceRate deviceRate) {
    QualityManager::InitializeCamera(deviceRate);
}
