#pragma once
// The home screen's season page: the saved season's number, level and contestants still
// alive, with one marker per level. It reads the save when first shown and writes its texts
// again when the language changes.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class SeasonPageView : public ko::Component {
public:
    ko::Ref<ko::Text> seasonText;  // "Common_Season"
    ko::Ref<ko::Text> levelText;   // "Season_LevelOf"
    ko::Ref<ko::Text> aliveText;   // "Season_Alive"
    std::vector<ko::Ref<ko::Image>> levelMarkers;
    std::vector<ko::Ref<ko::Text>> levelNumbers;

    ko::Color doneColor = ko::Color::Hex(0x46D36A);
    ko::Color currentColor = ko::Color::Hex(0xFFC940);
    ko::Color laterColor = ko::Color::white().WithAlpha(0.35f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Refresh();
};
