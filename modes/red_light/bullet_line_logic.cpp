/*
 * Shows a tracer for a moment and then frees it: Show sets inUse and a timer runs Hidden, which
 * collapses the line and clears the flag so the line can be reused.
 */
#include "modes/red_light/bullet_line_logic.h"

void BulletLineLogic::Awake() {
    lineRenderer = GetComponent<ko::LineRenderer>();
    if (!audioSource) audioSource = GetComponent<ko::AudioSource>();
    if (!hitBurst) hitBurst = GetComponent<ko::ParticleBurst>();
    if (lineRenderer) {
        lineRenderer->SetPositions({ko::Vector3::zero(), ko::Vector3::zero()});
        lineRenderer->SetEnabled(false);
    }
}

void BulletLineLogic::Show(ko::Vector3 from, ko::Vector3 to) {
    inUse = true;
    if (lineRenderer) {
        lineRenderer->SetEnabled(true);
        lineRenderer->SetPositions({from, to});
    }
    if (audioSource && shotClip) audioSource->PlayOneShot(shotClip);
    if (hitBurst) {
        // The burst plays at the first point, so callers pass the hit first and the gun second.
        transform().SetPosition(from);
        hitBurst->Emit(hitParticles);
    }
    Invoke("Hidden", kShowSeconds, [this] { Hidden(); });
}

void BulletLineLogic::Hidden() {
    if (lineRenderer) {
        lineRenderer->SetPositions({ko::Vector3::zero(), ko::Vector3::zero()});
        lineRenderer->SetEnabled(false);
    }
    inUse = false;
}
