#pragma once
// Tunes a set of materials (placed on it by the scene) to the quality tier and the scene's
// ambient light.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/material.h"

class MaterialManager : public ko::Component {
public:
    static inline MaterialManager* Instance = nullptr;

    std::vector<ko::MaterialPtr> materials;

    // "_Quality" = quality clamped to 1..3 and "_BaseColor" = the ambient light colour, on
    // every material of the list.
    void Initialize(int quality);

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
