#pragma once
// The sandbox's falling crate: the dropper lets a crate fall from above the pad; when it lands
// it bursts into fragments that fly apart, with the shatter sound. The debris lies about for a
// few seconds, is deleted, and the next crate drops.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/engine.h"
#include "platform/fracture/fracture_settings.h"
#include "platform/render/material.h"

namespace sandbox {

class CrateDropper : public ko::Component {
public:
    ko::Vector3 dropPoint{0, 9, 0};
    float crateSize = 1.2f;
    float crateMass = 6.0f;
    float debrisSeconds = 3.0f;    // from the burst until the fragments are deleted
    float nextDropSeconds = 1.0f;  // from the deletion until the next crate appears
    float burstImpulse = 2.6f;
    ko::FractureSettings fracture;
    ko::MaterialPtr crateMaterial;
    ko::AudioClipPtr shatterSound;

    CrateDropper();

    // The crate in the air, or nullptr between crates.
    ko::GameObject* crate() const { return crate_.get(); }
    // The fragments of the last burst that still exist.
    std::vector<ko::GameObject*> debris() const;
    int burstCount() const { return bursts_; }

    void Start() override;
    // Makes a new crate at the drop point.
    void Drop();
    // Called by the crate when it lands: breaks it where it is.
    void Burst(ko::GameObject& crate);

private:
    void ClearDebris();

    ko::SeededRandom random_;
    ko::Ref<ko::GameObject> crate_;
    std::vector<ko::Ref<ko::GameObject>> debris_;
    int bursts_ = 0;
};

// On the crate: bursts it the first time it touches something tagged "Floor".
class CrateLanding : public ko::Component {
public:
    ko::Ref<CrateDropper> dropper;
    void OnCollisionEnter(ko::Collider& other) override;

private:
    bool landed_ = false;
};

}  // namespace sandbox
