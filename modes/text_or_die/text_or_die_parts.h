#pragma once
// The pieces the quiz scene is assembled from.
#include <vector>

#include "modes/text_or_die/text_or_die_quiz_panel.h"
#include "modes/text_or_die/text_or_die_stage_manager.h"
#include "platform/engine/engine.h"

namespace text_or_die_content {

// The mode's two-colour theme: the platforms' caps and the left answer, the deck and the
// right answer.
inline const ko::Color kMagenta = ko::Color::Hex(0xE8458B);
inline const ko::Color kLime = ko::Color::Hex(0xA6E22E);
inline const ko::Color kWater = ko::Color::Hex(0x3FC8E4, 0.55f);

// Scene heights: platform tops, the water at the start and at the top.
inline constexpr float kPlatformTop = 1.2f;
inline constexpr float kWaterStart = -1.8f;
inline constexpr float kWaterTop = 1.3f;

struct Pool {
    std::vector<ko::Ref<ko::Transform>> platforms;  // place i for participant id i
    ko::Transform* water = nullptr;
    ko::Transform* hole = nullptr;
};

// The tank, the deck, the backdrop, 20 platforms and the water.
Pool BuildPool();
// The camera (with its motion helper) and the four viewpoints, written into the stage.
void BuildCameraRig(TextOrDieStageManager& stage);
// The quiz card canvas.
TextOrDieQuizPanel& BuildQuizCanvas();
// The two contestant templates.
void RegisterContestantTemplates();

}  // namespace text_or_die_content
