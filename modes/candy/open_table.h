#pragma once
// Opening the chosen table: the tables slide so the chosen candy sits under the stage, the
// camera comes down over it, and its curtain slides away for a second before the needle shows.
#include "platform/engine/engine.h"

class OpenTable : public ko::Component {
public:
    static constexpr float kTablesY = 0.313f;

    float speed = 10.0f;
    float totalTime = 1.0f;
    float timer = 0;
    bool isEnabled = false;

    void OpenTheTable();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
