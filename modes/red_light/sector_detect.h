#pragma once
// The doll's vision fan: a flat 45-degree fan mesh on the floor along the object's forward,
// and a diagnostic cone test against one scene object (logged once when it first hits). The
// fan only shows where the doll looks; eliminations are decided elsewhere.
#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"

class SectorDetect : public ko::Component {
public:
    static constexpr int kRimPoints = 100;

    ko::Ref<ko::GameObject> attacked;
    bool needDetecting = true;
    ko::Ref<ko::MeshFilter> meshFilter;
    ko::Ref<ko::MeshRenderer> meshRenderer;

    bool Detect();
    // True when `attacked` lies within half of `angle` of the attacker's forward and closer
    // than `radius`.
    static bool UmbrellaAttact(const ko::Transform& attacker, const ko::Transform& attacked, float angle,
                               float radius);
    // The fan in `t`'s own frame: the centre vertex, then kRimPoints rim points across `angle`
    // degrees around the forward axis at `radius`; one triangle per pair of neighbours.
    static ko::MeshPtr ToDrawSectorSolid(const ko::Transform& t, ko::Vector3 center, float angle,
                                         float radius);

    void Start() override;
    void Update() override;
};
