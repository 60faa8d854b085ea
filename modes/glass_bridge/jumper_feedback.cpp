/*
 * Gives jumps their sounds and landings their dust, takeoff at 0.6 of volume, skipping unset
 * parts.
 */
#include "modes/glass_bridge/jumper_feedback.h"

void JumperFeedback::OnJump() {
    if (audioSource && jumpClip) audioSource->PlayOneShot(jumpClip, volume * 0.6f);
}

void JumperFeedback::OnLand() {
    if (audioSource && landClip) audioSource->PlayOneShot(landClip, volume);
    if (dust) dust->Emit(14);
}
