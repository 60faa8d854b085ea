/*
 * Reads the hole's total and holding flag every frame and turns them into a line of text, a bar
 * and a pop. The component has to sit outside the node it shows and hides, or its Update would
 * stop with the node.
 */
#include "modes/marbles/hole_time_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/localization/language_setting.h"
#include "modes/marble_kit/marble_props.h"
#include "platform/engine/format.h"
#include "platform/tween/tweens.h"

std::string HoleTimeView::Line(float seconds) {
    float shown = std::clamp(seconds, 0.0f, CenterHoleLogic::kWinSeconds);
    // Tenths rounded down, so 1.99 s never reads as the 2 s that would have won.
    char tenths[16];
    // The added 0.001 keeps a sum that falls just short of a tenth from losing it: 13.9999 tenths
    // still read 1.4, while 1.99 s gives 19.9 and reads 1.9.
    std::snprintf(tenths, sizeof tenths, "%.1f", std::floor(shown * 10.0f + 1e-3f) / 10.0f);
    return ko::Format(LanguageSetting::GetString("Hud_Marble_InHole"), std::string(tenths),
                      static_cast<int>(CenterHoleLogic::kWinSeconds));
}

void HoleTimeView::Update() {
    if (!node) return;
    bool want = stage && hole && (stage->curMarble || !stage->shotMarbles().empty());
    if (want != shown_) {
        shown_ = want;
        node->SetActive(want);
        if (want) {
            node->transform().SetLocalScale({0.6f, 0.6f, 1});
            pop_ = ko::tween::Scale(node->transform(), ko::Vector3::one(), 0.3f).SetEase(ko::Ease::OutQuad);
        }
    }
    if (!want) return;
    float seconds = hole->marbleKeepInHoleTime;
    bool holding = hole->Holding();
    if (holding && !holding_) {  // a marble has just dropped in
        // Without the kill, the earlier tween would go on writing the same scale.
        pop_.Kill();
        node->transform().SetLocalScale({1.15f, 1.15f, 1});
        pop_ = ko::tween::Scale(node->transform(), ko::Vector3::one(), 0.35f).SetEase(ko::Ease::OutQuad);
    }
    holding_ = holding;
    // lastSeconds_ starts at -1, which no total reaches, so the first pass writes the text even at
    // 0.
    if (seconds == lastSeconds_) return;
    lastSeconds_ = seconds;
    float share = std::clamp(seconds / CenterHoleLogic::kWinSeconds, 0.0f, 1.0f);
    if (text) text->text = Line(seconds);
    if (fill) {
        fill->SetFillAmount(share);
        fill->color = share >= 1.0f ? marble_props::kGold : marble_props::kPurple;
    }
}
