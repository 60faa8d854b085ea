/*
 * On waking, adds a confetti burst and a sound source to its own object, then fires both with a
 * haptic tap when a marble enters the trigger. It reacts to the entry, not the stay, so a marble
 * that leaves and drops in again sets it off again.
 */
#include "modes/marbles/hole_flourish.h"

#include "modes/marble_kit/marble_props.h"
#include "modes/marbles/center_hole_logic.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/resources.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_burst.h"
#include "services/haptics/vibrate_controller.h"

void HoleFlourish::Awake() {
    auto& burst = gameObject().AddComponent<ko::ParticleBurst>();
    burst.settings = ko::ParticleSettings::Confetti();
    burst.settings.colors = {marble_props::kPurple, marble_props::kGold, ko::Color::white()};
    burst.settings.minSpeed = 2.0f;
    burst.settings.maxSpeed = 3.5f;
    burst.settings.spreadAngle = 35.0f;
    // Room for five bursts of 40 at once.
    burst.maxParticles = 200;
    gameObject().AddComponent<ko::AudioSource>();
}

void HoleFlourish::OnTriggerEnter(ko::Collider& other) {
    if (other.gameObject().tag != CenterHoleLogic::kMarbleTag) return;
    if (auto* burst = GetComponent<ko::ParticleBurst>()) burst->Emit(40);
    // Each effect is checked separately, so a missing clip costs only the sound.
    if (auto* audio = GetComponent<ko::AudioSource>())
        if (auto clip = ko::Resources::Load<ko::AudioClip>(std::string(ko::sounds::kThud)))
            audio->PlayOneShot(clip);
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::MediumImpact);
}
