#include "ui/rank_ui_item.h"

#include <cmath>

#include "platform/ui/rect_transform.h"

namespace {
float Sane(float progress) {
    return std::isfinite(progress) ? progress : 0.0f;
}
}  // namespace

std::string RankUIItem::PercentText(float progress) {
    // Both of the row's number patterns ("00" above 10 %, "0" below) print the rounded
    // whole number, so one rounding serves.
    long percent = std::lround(Sane(progress) * 100.0f);
    return std::to_string(percent) + "%";
}

void RankUIItem::InitRankInfo(const std::string& playerName, float progress) {
    if (nameText) nameText->text = playerName;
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

void RankUIItem::ChangeColor(float progress) {
    if (!fillImage) return;
    if (progress <= 0.3f) {
        fillImage->color = red;
    } else if (progress <= 0.7f) {
        fillImage->color = yellow;
    } else {
        fillImage->color = green;
    }
}
