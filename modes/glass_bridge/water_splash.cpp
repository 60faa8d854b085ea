/*
 * Turns a trigger contact with the water into a splash sized by what fell: six particles at zero
 * volume for a fracture fragment, seventy with sound for an object whose name contains Character.
 * A character is then taken from walker and physics control and handed to a tween that lowers and
 * finally deactivates it.
 */
#include "modes/glass_bridge/water_splash.h"

#include <string>

#include "platform/fracture/fracture.h"
#include "platform/move/walker_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "ui/player_hud.h"

void WaterSplash::Splash(ko::Vector3 at, int particles, float volume) {
    ++splashes_;
    if (spray) {
        spray->transform().SetPosition({at.x, surfaceHeight + 0.05f, at.z});
        spray->Emit(particles);
    }
    if (audioSource && splashClip) audioSource->PlayOneShot(splashClip, volume);
}

void WaterSplash::OnTriggerEnter(ko::Collider& other) {
    ko::GameObject& obj = other.gameObject();
    if (obj.GetComponent<ko::FractureFragment>()) {
        Splash(obj.transform().position(), 6, 0.0f);
        return;
    }
    if (obj.name.find("Character") == std::string::npos) return;
    Splash(obj.transform().position(), 70, 1.0f);
    // Under it goes: no more physics, a slow sink, then out of the scene's way.
    if (auto* walker = obj.GetComponent<ko::WalkerController>()) walker->SetEnabled(false);
    if (auto* body = obj.GetComponent<ko::Rigidbody>()) {
        // Stopped and made kinematic so that gravity does not fight the tween over the position.
        body->SetVelocity(ko::Vector3::zero());
        body->isKinematic = true;
    }
    for (PlayerHud* bar : ko::GameObject::FindObjectsOfType<PlayerHud>())
        if (bar->target.get() == &obj.transform()) bar->gameObject().SetActive(false);
    ko::Vector3 down = obj.transform().position();
    // With the surface at 0 the character ends at y -1.6.
    down.y = surfaceHeight - kSinkDepth;
    ko::Ref<ko::GameObject> sunk = &obj;
    ko::tween::Move(obj.transform(), down, kSinkSeconds).SetEase(ko::Ease::InQuad).OnComplete([sunk] {
        if (sunk) sunk->SetActive(false);
    });
}
