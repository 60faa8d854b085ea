#pragma once
// The moment the player is caught: the guard's alarm (a mark that pops over its head, a
// whistle, its cone flaring red), then the shot (a tracer from the guard's hand to the
// player, a crack and a puff where it lands).
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"

class SecretMessageShot : public ko::Component {
public:
    ko::Ref<ko::Transform> muzzle;  // where the shot leaves
    ko::Ref<ko::Transform> target;  // where it lands
    ko::Ref<ko::GameObject> alarmMark;
    ko::Ref<ko::MeshRenderer> cone;
    ko::MaterialPtr alertConeMaterial;
    ko::Ref<ko::LineRenderer> tracer;
    ko::Ref<ko::ParticleBurst> puff;
    ko::Ref<ko::AudioSource> audioSource;
    ko::AudioClipPtr alarmClip, shotClip;

    void Alarm();
    void Fire();
    bool fired() const { return fired_; }

private:
    bool fired_ = false;
};
