/*
 * Turns a progress fraction into a row's percentage, bar width and bar colour, all through
 * ShowProgress, so both Init methods draw them alike. A name is fitted to its column once and kept
 * until another name arrives. ShowState has to follow the progress call, which would otherwise
 * paint over the eliminated bar colour.
 */
#include "ui/rank_ui_item.h"

#include <cmath>

#include "platform/ui/rect_transform.h"
#include "ui/text_fit.h"

namespace {
// NaN and infinity become 0, since lround has no defined result for them.
float Sane(float progress) {
    return std::isfinite(progress) ? progress : 0.0f;
}
}  // namespace

std::string RankUIItem::PercentText(float progress) {
    // Both of the row's number patterns ("00" above 10 %, "0" below) print the rounded
    // whole number, so one rounding serves.
    long percent = std::lround(Sane(progress) * 100.0f);
    // A progress of 0.456 gives 45.6, shown as "46%".
    return std::to_string(percent) + "%";
}

void RankUIItem::InitRankInfo(const std::string& playerName, float progress) {
    if (nameText && (playerName != name_ || nameText->text.empty())) {
        name_ = playerName;
        // A long name ends in dots before it reaches the percentage.
        float width = 0;
        // Without a rect the width stays 0 and the name is shown whole.
        if (auto* rt = nameText->GetComponent<ko::RectTransform>()) width = rt->size().x;
        nameText->text = width > 0
                             ? text_fit::Ellipsized(playerName, nameText->fontSize, nameText->bold, width)
                             : playerName;
    }
    ShowProgress(progress);
}

void RankUIItem::InitMyRankInfo(const std::string& /*playerName*/, float progress, int rank) {
    if (rankIndex) rankIndex->text = std::to_string(rank);
    ShowProgress(progress);
}

void RankUIItem::ShowProgress(float progress) {
    progress = Sane(progress);
    if (fillText) fillText->text = PercentText(progress);
    if (fillImage) {
        if (auto* rt = fillImage->GetComponent<ko::RectTransform>()) {
            rt->sizeDelta.x = progress * kBarWidth;
        }
    }
    ChangeColor(progress);
}

void RankUIItem::ShowState(PlayerProgressState state) {
    bool out = state == PlayerProgressState::Lose;
    if (eliminatedMark) eliminatedMark->SetActive(out);
    if (nameText) nameText->color = out ? eliminatedColor : nameColor;
    if (fillText) fillText->color = out ? eliminatedColor : nameColor;
    // In other states the bar keeps the colour ChangeColor gave it.
    if (out && fillImage) fillImage->color = eliminatedColor;
}

void RankUIItem::ChangeColor(float progress) {
    if (!fillImage) return;
    // Each limit belongs to the lower band: 0.3 is still red and 0.7 still yellow.
    if (progress <= 0.3f) {
        fillImage->color = red;
    } else if (progress <= 0.7f) {
        fillImage->color = yellow;
    } else {
        fillImage->color = green;
    }
}
