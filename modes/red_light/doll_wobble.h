#pragma once
// The doll's tell: shortly before each turn its body wobbles and it sounds a warble (a
// rising one before it faces the field, a falling one before it looks away), and while it
// turns to the field its head sweeps across the runners. A player who watches the doll
// instead of the HUD always sees the turn coming.
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

class DollWobble : public ko::Component {
public:
    static constexpr float kLeadSeconds = 0.5f;  // how long before the turn the tell starts

    ko::Ref<ko::Transform> body;  // rolls about the feet
    ko::Ref<ko::Transform> head;  // sweeps while turning
    ko::Ref<ko::AudioSource> audioSource;
    ko::AudioClipPtr warnClip, relaxClip;
    float wobbleDegrees = 7.0f;

    // Whether the tell is running (for tests and the look).
    bool IsWobbling() const { return wobbleLeft_ > 0; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnEnterWriting(float seconds);
    void OnEnterTurningToFront(float seconds);
    void OnEnterMonitor(float seconds);
    void Tell(bool towardField);

    float wobbleLeft_ = 0;
    float sweepLeft_ = 0, sweepLength_ = 0;
};
