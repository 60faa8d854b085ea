#pragma once
// The burst of a plain panel: a hidden copy of the glass just under it that, when the panel
// breaks, splits into real fragments that fly apart and fall, and is cleared away a few
// seconds later.
#include "platform/engine/engine.h"
#include "platform/fracture/mesh_shatter.h"
#include "platform/render/mesh_renderer.h"

class BridgeDebris : public ko::Component {
public:
    static constexpr float kExplosionForce = 300.0f;
    static constexpr float kExplosionRadius = 2.0f;
    static constexpr float kLifeAfterBreak = 5.0f;

    ko::Ref<ko::MeshShatter> mShatter;
    ko::Ref<ko::MeshRenderer> mMeshRenderer;

    void Break();
    bool isBroken() const { return broken_; }

    void Start() override;

private:
    void DelayDestroy();
    ko::SeededRandom random_;  // the cuts never shift the game's own random sequence
    bool broken_ = false;
};
