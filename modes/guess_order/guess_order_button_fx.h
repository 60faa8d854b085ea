#pragma once
// How one answer button answers a tap: a right tap lights its cap in the lamp's colour and
// sounds the lamp's tone; a wrong one turns it red, buzzes and shakes the button.
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"

class GuessOrderButtonFx : public ko::Component {
public:
    ko::Ref<ko::MeshRenderer> cap;
    ko::MaterialPtr restMaterial, litMaterial, wrongMaterial;
    ko::Ref<ko::AudioSource> audioSource;
    ko::AudioClipPtr tone, buzz;
    float litSeconds = 0.3f;

    void Right();
    void Wrong();
    bool isWrong() const { return wrong_; }

    void Awake() override;
    void Update() override;

private:
    void SetCap(const ko::MaterialPtr& material);

    ko::Vector3 restPosition_;
    float shakeLeft_ = 0;
    bool wrong_ = false;
};
