#pragma once
// The start line's wall: once its collider is switched off (the match has started) the wall
// sinks into the floor, so nobody is seen running through it.
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"

class StartGate : public ko::Component {
public:
    ko::Ref<ko::BoxCollider> gate;  // empty: the one on this object
    ko::Ref<ko::Transform> visual;  // what sinks
    float sinkDepth = 1.2f;
    float sinkSeconds = 0.35f;

    bool isOpen() const { return open_; }

    void Awake() override;
    void Update() override;

private:
    bool open_ = false;
};
