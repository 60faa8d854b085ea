#pragma once
// Quality switches on loaded resources: specular highlights and shadow receiving on the
// game's materials, shadow casting of merged meshes and directional lights, and the main
// camera's layers. Nothing in the game calls these yet; content may.
#include "core/scene_singleton.h"
#include "platform/engine/engine.h"
#include "services/quality/quality_levels.h"

class QualityResourcesManager
    : public Pellion::Client::Game::Common::SceneSingleton<QualityResourcesManager> {
public:
    // The material folders the tier applies to.
    static constexpr std::string_view kMapMaterials = "Materials/Map";
    static constexpr std::string_view kPlayerMaterials = "Materials/Player";
    static constexpr std::string_view kEnemyMaterials = "Materials/Enemy";
    static constexpr std::string_view kWeaponMaterials = "Materials/Weapon";

    // Whether the game's materials show specular highlights (Good and Fantastic tiers).
    bool specularHighlights = true;

    // Specular keywords on the materials by tier; map materials receive shadows, the others
    // do not. Enemy materials whose name holds "_4_" are left alone.
    void Initialize(Pellion::Client::Game::Tool::DeviceRate deviceRate);
    // Every mesh renderer under `mergedMeshParent` casts shadows only while "SHADOW" is on;
    // then the directional lights follow the same switch.
    void HandleShadows(ko::GameObject* mergedMeshParent);
    // Lights tagged "DirectionalLight" follow "SHADOW" and are switched off; lights tagged
    // "DirectionalLightNotInGameScene" follow "SHADOW".
    void HandleDirectionalLight();
    void InitializeCamera(Pellion::Client::Game::Tool::DeviceRate deviceRate);

    static bool ShadowsOn();
};
