#pragma once
// Where the runners appear: a box behind the start line.
#include "platform/engine/engine.h"

class RespawnArea : public ko::Component {
public:
    ko::Vector3 GetRandomRespawnPoint() const;
};
