/*
 * Fills the season texts and colours the level markers from the save, once in Start and again on
 * each language-change event heard between Awake and OnDestroy.
 */
#include "progression/season_page_view.h"

#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "progression/season_info.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void SeasonPageView::Awake() {
    EventCenter::AddListener(EGameEvent::eGameEvent_ChangeLanguage, this, &SeasonPageView::Refresh);
}

void SeasonPageView::Start() {
    Refresh();
}

void SeasonPageView::OnDestroy() {
    EventCenter::RemoveListener(EGameEvent::eGameEvent_ChangeLanguage, this, &SeasonPageView::Refresh);
}

void SeasonPageView::Refresh() {
    // Reads the save afresh on each call, so a language change also picks up progress saved since
    // the last one.
    SeasonInfo info = SeasonInfo::LoadSeasonData();
    if (seasonText) seasonText->text = ko::Format(LanguageSetting::GetString("Common_Season"), info.season);
    if (levelText) {
        levelText->text =
            ko::Format(LanguageSetting::GetString("Season_LevelOf"), info.lvInSeason, info.MaxLvInSeason);
    }
    if (aliveText)
        aliveText->text = ko::Format(LanguageSetting::GetString("Season_Alive"), info.alivePlayerCount);
    for (size_t i = 0; i < levelMarkers.size(); ++i) {
        if (!levelMarkers[i]) continue;
        // Markers count from 0 and levels from 1. With lvInSeason 3, indexes 0 and 1 get
        // doneColor, index 2 currentColor and the rest laterColor.
        int level = static_cast<int>(i) + 1;
        levelMarkers[i]->color = level < info.lvInSeason    ? doneColor
                                 : level == info.lvInSeason ? currentColor
                                                            : laterColor;
    }
    for (size_t i = 0; i < levelNumbers.size(); ++i)
        if (levelNumbers[i]) levelNumbers[i]->text = std::to_string(i + 1);
}
