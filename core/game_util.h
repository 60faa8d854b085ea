#pragma once
// Game-wide constants, the traced line's colour, the shared seeded generator and the candy
// level lists.
#include <vector>

#include "core/game_random.h"
#include "platform/engine/math.h"

class GameUtil {
public:
    static constexpr int MaxErrrorDistance = 200;
    static constexpr float FinishScale = 0.9f;  // share of a candy's path nodes to touch
    static constexpr float DrawLineWidth = 0.0036f;
    static constexpr ko::Color DrawColor{0.5283019f, 0.4597307f, 0.3563546f, 1.0f};
    static constexpr int TotalSceneModelCount = 14;  // exclusive upper bound of candy levels
    static constexpr int CandyWidth = 6;
    static constexpr float NeedleEffectInterval = 0.5f;
    static constexpr float CandyScale = 0.08f;
    static constexpr float DeltaY = 0.014f;  // traced line's height above the candy surface
    static constexpr float HideHudDistance = 15;

    // Seeded from the clock at start.
    static GameRandom random;

    // Candy levels with difficulty factor 1.5 and 2.0; any other level plays at 1.0.
    static inline const std::vector<int> Difficulty_1{1, 2, 3, 4, 8, 13};
    static inline const std::vector<int> Difficulty_2{5, 6, 7, 9, 10, 11, 12};
};
