/*
 * Puts a season-complete panel over its sibling screens, names the finished season on it and lets
 * its title grow in.
 */
#include "progression/season_complete_moment.h"

#include "core/localization/language_setting.h"
#include "platform/engine/engine.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"

void SeasonCompleteMoment::Show(int finishedSeason) {
    if (seasonText)
        seasonText->text = ko::Format(LanguageSetting::GetString("Common_Season"), finishedSeason);
    gameObject().SetActive(true);
    gameObject().transform().SetAsLastSibling();  // over the showcase
    if (title) {
        ko::Transform& t = title->transform();
        // A growth still running from an earlier Show would fight the new one over the scale, so
        // it is stopped before the reset to 0.3.
        ko::tween::KillTweensOf(t);
        t.SetLocalScale({0.3f, 0.3f, 1});
        ko::tween::Scale(t, ko::Vector3::one(), 0.45f).SetEase(ko::Ease::OutQuad);
    }
}

void SeasonCompleteMoment::Hide() {
    gameObject().SetActive(false);
}

bool SeasonCompleteMoment::IsShown() const {
    return gameObject().activeInHierarchy();
}
