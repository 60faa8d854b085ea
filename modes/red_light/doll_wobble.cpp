/*
 * Animates the doll's tells from the phase events. The writing and monitor phases each schedule a
 * Tell shortly before they end, which starts a body wobble and a sound, while the turn to the
 * front starts a head sweep. The handlers only set countdowns; Update runs them down and writes
 * the rotations.
 */
#include "modes/red_light/doll_wobble.h"

#include <algorithm>
#include <cmath>

#include "core/event_center.h"
#include "modes/red_light/red_light_events.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void DollWobble::Awake() {
    EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterWriting, this, &DollWobble::OnEnterWriting);
    EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterTurningToFront, this,
                             &DollWobble::OnEnterTurningToFront);
    EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterMonitor, this, &DollWobble::OnEnterMonitor);
}

void DollWobble::OnDestroy() {
    EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterWriting, this, &DollWobble::OnEnterWriting);
    EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterTurningToFront, this,
                                &DollWobble::OnEnterTurningToFront);
    EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterMonitor, this, &DollWobble::OnEnterMonitor);
}

void DollWobble::OnEnterWriting(float seconds) {
    // Drops a Tell still pending from the previous phase. A phase shorter than the lead clamps to
    // a zero delay.
    CancelInvoke("Tell");
    Invoke("Tell", std::max(0.0f, seconds - kLeadSeconds), [this] { Tell(true); });
}

void DollWobble::OnEnterMonitor(float seconds) {
    CancelInvoke("Tell");
    Invoke("Tell", std::max(0.0f, seconds - kLeadSeconds), [this] { Tell(false); });
}

void DollWobble::OnEnterTurningToFront(float seconds) {
    // The 0.05 s floor keeps the length above zero, since Update divides by it.
    sweepLength_ = sweepLeft_ = std::max(0.05f, seconds);
}

void DollWobble::Tell(bool towardField) {
    wobbleLeft_ = kLeadSeconds;
    const ko::AudioClipPtr& clip = towardField ? warnClip : relaxClip;
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void DollWobble::Update() {
    float dt = ko::Time::deltaTime();
    if (body) {
        float roll = 0;
        if (wobbleLeft_ > 0) {
            wobbleLeft_ = std::max(0.0f, wobbleLeft_ - dt);
            // Three quick rocks that die away as the turn begins.
            float t = 1.0f - wobbleLeft_ / kLeadSeconds;
            // The sine makes three full cycles and ends at zero, so the body finishes level
            // although 40% of the swing remains. At t = 1/12 the roll is 0.95 of wobbleDegrees.
            roll = wobbleDegrees * std::sin(t * 6.0f * ko::kPi) * (1.0f - t * 0.6f);
        }
        // Written every frame, even at rest, so a local rotation set elsewhere on the body is
        // overwritten.
        body->SetLocalEulerAngles({0, 0, roll});
    }
    if (head) {
        float yaw = 0;
        if (sweepLeft_ > 0) {
            sweepLeft_ = std::max(0.0f, sweepLeft_ - dt);
            float t = 1.0f - sweepLeft_ / sweepLength_;
            // One full swing: +35 degrees at a quarter of the turn, -35 at three quarters, and
            // back to 0 at the end.
            yaw = 35.0f * std::sin(t * 2.0f * ko::kPi);
        }
        head->SetLocalEulerAngles({0, yaw, 0});
    }
}
