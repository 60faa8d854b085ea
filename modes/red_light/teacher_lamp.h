#pragma once
// What the player reads off the doll at a glance: its face lamp is green while it looks away,
// amber while it turns, red while it watches; its vision fan on the floor lights up as it
// turns toward the field; a whistle sounds as it starts to turn.
#include "modes/red_light/teacher_logic.h"
#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"

class TeacherLamp : public ko::Component {
public:
    ko::Ref<TeacherLogic> teacher;   // empty: the one on this object
    ko::Ref<ko::MeshRenderer> lamp;  // has a material of its own
    ko::Ref<ko::MeshRenderer> fan;   // has a material of its own
    ko::Ref<ko::AudioSource> audioSource;
    ko::AudioClipPtr turnClip;

    ko::Color green = ko::Color::Hex(0x35C759);
    ko::Color amber = ko::Color::Hex(0xFFB020);
    ko::Color red = ko::Color::Hex(0xF2564B);

    void Awake() override;
    void Update() override;

private:
    void Show(TeacherAIState state);
    TeacherAIState shown_ = TeacherAIState::None;
    bool first_ = true;
};
