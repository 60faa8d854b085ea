/*
 * Keeps a hidden copy of the glass until Break shatters it into physical fragments, pushes them
 * apart and schedules the removal of everything. Break takes effect once; later calls return at
 * once.
 */
#include "modes/glass_bridge/bridge_debris.h"

#include "platform/physics/rigidbody.h"

void BridgeDebris::Start() {
    // Must be set before Break, which does the cutting.
    if (mShatter) mShatter->random = &random_;
    if (mMeshRenderer) mMeshRenderer->SetEnabled(false);
}

void BridgeDebris::Break() {
    if (broken_) return;
    broken_ = true;
    // Half a unit above the glass, so the blast drives the pieces down as well as outwards.
    const ko::Vector3 centre = transform().position() + ko::Vector3(0, 0.5f, 0);
    if (mShatter) {
        for (const ko::Ref<ko::GameObject>& piece : mShatter->Fragment(true)) {
            if (!piece) continue;
            auto* body = piece->GetComponent<ko::Rigidbody>();
            // The blast acts on rigid bodies, so a piece without one gets it here.
            if (!body) body = &piece->AddComponent<ko::Rigidbody>();
            body->AddExplosionForce(kExplosionForce, centre, kExplosionRadius);
        }
    }
    if (mMeshRenderer) mMeshRenderer->SetEnabled(false);
    Invoke("DelayDestroy", kLifeAfterBreak, [this] { DelayDestroy(); });
}

void BridgeDebris::DelayDestroy() {
    // Fragments go first, while the component that made them still exists.
    if (mShatter) mShatter->DeleteFragments();
    ko::GameObject::Destroy(gameObject());
}
