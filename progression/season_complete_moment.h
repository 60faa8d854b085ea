#pragma once
// The moment after the last level's win: the season is complete, all six levels ticked, before
// the next season's showcase (which is already up beneath it). A tap on its button puts it
// away; content builds it into the director's canvas, the director shows it where a season
// ends.
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

class SeasonCompleteMoment : public ko::Component {
public:
    ko::Ref<ko::Text> seasonText;  // "Common_Season" of the season just finished
    ko::Ref<ko::GameObject> title;

    // Shows it for `finishedSeason`.
    void Show(int finishedSeason);
    void Hide();
    bool IsShown() const;
};
