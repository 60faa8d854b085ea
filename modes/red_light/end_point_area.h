#pragma once
// Where the simulated runners head: a box behind the finish line.
#include "platform/engine/engine.h"

class EndPointArea : public ko::Component {
public:
    ko::Vector3 GetRandomEndPoint() const;
};
