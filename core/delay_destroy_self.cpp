/*
 * Destroys the owning game object, directly or through a delayed Invoke.
 */
#include "core/delay_destroy_self.h"

void DelayDestroySelf::DoDelayDestroy(float time) {
    Invoke("DestroySelf", time, [this] { DestroySelf(); });
}

void DelayDestroySelf::DestroySelf() {
    ko::GameObject::Destroy(gameObject());
}
