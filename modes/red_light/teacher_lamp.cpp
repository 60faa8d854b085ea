/*
 * Polls the doll's state each frame and repaints the lamp and fan only when it differs from the
 * one last shown.
 */
#include "modes/red_light/teacher_lamp.h"

void TeacherLamp::Awake() {
    if (!teacher) teacher = GetComponent<TeacherLogic>();
}

void TeacherLamp::Update() {
    if (!teacher) return;
    // first_ forces one paint even while the doll is still in None, the value shown_ starts with.
    if (first_ || teacher->state != shown_) Show(teacher->state);
}

void TeacherLamp::Show(TeacherAIState state) {
    // Worked out before first_ is cleared, so the very first paint makes no sound.
    bool turning = !first_ && state == TeacherAIState::TurningToFront;
    first_ = false;
    shown_ = state;
    ko::Color face = green;
    float fanAlpha = 0;
    switch (state) {
        case TeacherAIState::TurningToFront:
            face = amber;
            fanAlpha = 0.16f;
            break;
        case TeacherAIState::Monitor:
            face = red;
            fanAlpha = 0.34f;
            break;
        case TeacherAIState::TurningToBack:
            fanAlpha = 0.1f;
            break;
        default:
            break;
    }
    if (lamp && lamp->material) lamp->material->color = face;
    if (fan) {
        fan->SetEnabled(fanAlpha > 0);
        if (fan->material) fan->material->color = red.WithAlpha(fanAlpha);
    }
    if (turning && audioSource && turnClip) audioSource->PlayOneShot(turnClip);
}
