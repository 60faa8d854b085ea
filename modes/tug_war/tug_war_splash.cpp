/*
 * Moves the scene's single emitter object to the given point and fires 28 particles from it;
 * without that emitter nothing happens.
 */
#include "modes/tug_war/tug_war_splash.h"

#include "platform/engine/engine.h"
#include "platform/render/particle_burst.h"

namespace tug_war_splash {

void At(ko::Vector3 position) {
    ko::GameObject* emitter = ko::GameObject::Find(kEmitterName);
    auto* burst = emitter ? emitter->GetComponent<ko::ParticleBurst>() : nullptr;
    if (!burst) return;
    emitter->transform().SetPosition(position);
    burst->Emit(28);
}

}  // namespace tug_war_splash
