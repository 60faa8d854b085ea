#pragma once
// Markers: a node of a hand-placed outline, and the needle.
#include "platform/engine/engine.h"

class PathNodeLogic : public ko::Component {
public:
    int id = 0;
    void SetID(int /*id*/) {}
};

class NeedleLogic : public ko::Component {};
