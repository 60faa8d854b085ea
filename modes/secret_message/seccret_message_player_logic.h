#pragma once
// The local player's character in the secret message: its trigger remembers the guard's
// line of sight while inside it, and in every physics step of a contact, if the sight is
// out and the player is talking, the player has been seen (once per match).
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"

class SeccretMessagePlayerLogic : public ko::Component {
public:
    static constexpr const char* kEyesName = "NpcEyes";

    bool isFail = false;
    ko::Ref<ko::Collider> nowCollider;  // the line of sight overlapped now, or none

    void OnTriggerEnter(ko::Collider& other) override;
    void OnTriggerStay(ko::Collider& other) override;
    void OnTriggerExit(ko::Collider& other) override;

private:
    void CheckSeen();
};
