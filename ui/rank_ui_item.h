#pragma once
// One row of the rank list: a participant's progress as a coloured bar and a percentage.
// The HUD drives five of them as the top-five list and one as the local player's own row.
#include <string>

#include "core/player_enums.h"
#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class RankUIItem : public ko::Component {
public:
    // Full-progress width of the bar, in canvas units.
    static constexpr float kBarWidth = 270.0f;

    ko::Ref<ko::Text> rankIndex;
    ko::Ref<ko::Text> nameText;
    ko::Ref<ko::Image> fillImage;
    ko::Ref<ko::Text> fillText;
    ko::Color red = ko::Color::Hex(0xF2564B);
    ko::Color yellow = ko::Color::Hex(0xFFC53D);
    ko::Color green = ko::Color::Hex(0x4CD964);
    // Shown over the place number of an eliminated participant (may be missing).
    ko::Ref<ko::GameObject> eliminatedMark;
    ko::Color nameColor = ko::Color::white();
    ko::Color eliminatedColor = ko::Color::Hex(0x8A909A);

    void InitRankInfo(const std::string& playerName, float progress);
    // The own row: its name is part of the scene and stays as it is.
    void InitMyRankInfo(const std::string& playerName, float progress, int rank);
    void ChangeColor(float progress);
    // An eliminated participant's row greys out its name and bar and shows the mark.
    void ShowState(PlayerProgressState state);

    // "5%", "50%", "100%".
    static std::string PercentText(float progress);

private:
    void ShowProgress(float progress);
    std::string name_;  // the name last given, before any shortening
};
