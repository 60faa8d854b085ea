#pragma once
// One glass panel of the bridge. Both kinds look the same; a plain one breaks at the first
// character that lands on it (it vanishes, its debris bursts, whoever stands there falls), a
// tempered one remembers that it carried somebody. At the start the tempered panels flash,
// row by row from the near end, as the players' only hint.
#include <string>

#include "modes/glass_bridge/glass_type.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

class BridgeDebris;

class BridgeItem : public ko::Component {
public:
    static constexpr const char* kNormalTemplate = "Prefab/Mode/CrossBridge/NormalBridgeItem";
    static constexpr const char* kTemperingTemplate = "Prefab/Mode/CrossBridge/TemperingBridgeItem";
    static constexpr const char* kLightTemplate = "Prefab/Mode/CrossBridge/BridgeLight";
    static constexpr const char* kDebrisTemplate = "Prefab/Mode/CrossBridge/BridgeDebris";
    static constexpr float kFirstFlashDelay = 0.2f;
    static constexpr float kFlashStep = 0.2f;  // per row
    static constexpr float kFlashLength = 0.2f;

    int index = 0;  // row = index / 2; even: left, odd: right
    GlassType type = GlassType::Normal;
    ko::Ref<ko::MeshRenderer> meshRenderer;
    ko::Ref<ko::BoxCollider> mBoxCollider;    // the trigger volume over the glass
    ko::Ref<ko::BoxCollider> mStandCollider;  // the glass itself, what a jumper stands on
    ko::Ref<ko::AudioSource> mAudioSource;
    ko::AudioClipPtr breakClip;
    ko::AudioClipPtr flashClip;  // a ping as the panel lights up
    ko::Ref<ko::GameObject> mBridgeDebris;
    ko::Ref<ko::GameObject> mBridgeLight;
    bool isTrigged = false;  // a character landed on this tempered panel

    bool isBroken() const { return _isBroken; }
    void SetIsBroken(bool value);
    int Row() const { return index / 2; }
    bool IsLeft() const { return index % 2 == 0; }

    void Init(int mIndex) { index = mIndex; }
    void BridgeLight();

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(ko::Collider& other) override;

private:
    ko::Routine StartBridgeLight();
    bool _isBroken = false;
    bool listening_ = false;
};
