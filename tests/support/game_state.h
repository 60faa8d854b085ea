#pragma once
// What a test of the game's scenes starts from: no open store, an empty event bus, the
// content folder and the English texts. And stepping frames until something holds.
#include <gtest/gtest.h>

#include <functional>

#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "platform/engine/engine.h"
#include "platform/store/prefs.h"

namespace test_support {

inline void FreshGameState() {
    ko::Prefs::Close();
    Pellion::Game::Common::EventCenter::mEventTable().clear();
    ko::Resources::SetAssetsDir(KNOCKOUT_ASSETS_DIR);
    LanguageSetting::SetLanguage(Localize::English);
    LanguageSetting::GetUILocalDataToDic();
}

// Steps frames until `done` holds; a failure once `maxSeconds` of game time have gone by.
inline ::testing::AssertionResult StepUntil(ko::Engine& engine, const std::function<bool()>& done,
                                            float maxSeconds) {
    double end = ko::Time::timeAsDouble() + maxSeconds;
    while (!done()) {
        if (ko::Time::timeAsDouble() > end)
            return ::testing::AssertionFailure()
                   << "condition not reached in " << maxSeconds << " s of game time";
        engine.StepFrames(1);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace test_support
