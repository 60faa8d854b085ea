/*
 * Carries a season from level to level across scene loads. One persistent object holds the saved
 * position: on waking it either loads the current level's scene or, at level 1, puts up the
 * showcase. A win moves the position on and stores it at once, while the next scene waits for
 * EnterNextLevel. The flag advanced_ links these two steps so that one level moves the season only
 * once, and newSeasonPending_ tells the second step whether a level or a showcase follows.
 */
#include "progression/season_mode_director.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "progression/main_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

constexpr int kShowcaseSortingOrder = 10;
constexpr float kFlipSeconds = 0.2f;

// Screen references may be unset, as on a director created without its template, so this helper
// and SetText skip empty ones.
void SetActive(const ko::Ref<ko::GameObject>& node, bool active) {
    if (node) node->SetActive(active);
}

void SetText(const ko::Ref<ko::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

// --- season flow ---------------------------------------------------------------------------

void SeasonModeDirector::EnterSeasonMode() {
    // One season runs at a time; a further call while a director exists changes nothing.
    if (Instance) return;
    if (ko::Resources::Template(kTemplatePath)) {
        ko::Resources::Instantiate(kTemplatePath);
    } else {
        // Without its screens (content registers them) the season still plays.
        ko::GameObject::Create("SeasonModeDirector").AddComponent<SeasonModeDirector>();
    }
}

void SeasonModeDirector::Awake() {
    ko::GameObject::DontDestroyOnLoad(gameObject());
    Instance = this;

    EventCenter::AddListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                             &SeasonModeDirector::OnEnterNewPlayerWithInfo);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &SeasonModeDirector::OnStartGame);
    EventCenter::AddListener(EGameEvent::eGameEvent_TimeOver, this, &SeasonModeDirector::OnTimeOver);
    EventCenter::AddListener(EGameEvent::StageComplete, this, &SeasonModeDirector::OnStageComplete);

    seasonInfo = SeasonInfo::LoadSeasonData();
    // Only levels 2 to 6 resume directly. Level 1 shows the showcase even if the player has seen
    // it before, because the saved position doesn't record that.
    if (seasonInfo.lvInSeason != 1) {
        EnterCurrentLevel();  // continue where the player left the season
    } else {
        ShowSeasonBar(false);
        ShowNewSeasonShowcase();
    }
}

void SeasonModeDirector::OnDestroy() {
    // ExitSeasonMode may have cleared Instance already, and a new director may have taken it
    // since; only this object's own claim is dropped.
    if (Instance == this) Instance = nullptr;
    EventCenter::RemoveListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                                &SeasonModeDirector::OnEnterNewPlayerWithInfo);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &SeasonModeDirector::OnStartGame);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_TimeOver, this, &SeasonModeDirector::OnTimeOver);
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &SeasonModeDirector::OnStageComplete);
}

void SeasonModeDirector::ExitSeasonMode() {
    // Out of season mode at once, not only when the object goes at the end of the frame.
    if (Instance == this) Instance = nullptr;
    ko::GameObject::Destroy(gameObject());
}

std::string SeasonModeDirector::SceneNameOf(GameMode mode) {
    return ModeTable::SceneName(mode);
}

GameMode SeasonModeDirector::PlayedModeAt(int level) const {
    // Reads the table row of the season now in seasonInfo, so after the final's win it answers for
    // the new season.
    return seasonInfo.GetRandomMode(level);
}

void SeasonModeDirector::EnterCurrentLevel() {
    ko::Debug::Log("EnterCurrentLevel");
    HideNewSeasonShowcase();
    ShowSeasonBar(true);
    RefreshSeasonBar();
    std::string scene = SceneNameOf(seasonInfo.curGameMode);
    if (!scene.empty() && ko::SceneManager::LoadScene(scene)) return;
    // A mode without a scene (yet) loads nothing and leaves the current scene in place. The
    // run ends here, as a single match that loads nothing does: the season's screens leave
    // the current one, the next start of the season tries again, the saved position stays,
    // and the home lets the player close its matchmaking panel.
    ko::Debug::LogWarning(ko::Format("season: level {0} (mode {1}) has no scene; leaving the season",
                                     seasonInfo.lvInSeason, static_cast<int>(seasonInfo.curGameMode)));
    ExitSeasonMode();
    if (MainUIController::Instance) MainUIController::Instance->NetworkErrorEvent();
}

void SeasonModeDirector::OnStageComplete(bool isWin) {
    // A loss leaves the saved position alone, and a second win event for the same level is ignored
    // until EnterNextLevel clears advanced_.
    if (isWin && !advanced_) Advance();
}

void SeasonModeDirector::Advance() {
    advanced_ = true;
    // Decided before the level is changed below, since afterwards a new season could only be told
    // by its level 1.
    newSeasonPending_ = seasonInfo.lvInSeason >= seasonInfo.MaxLvInSeason;
    if (newSeasonPending_) {
        seasonInfo.season += 1;
        seasonInfo.lvInSeason = 1;
        seasonInfo.alivePlayerCount = seasonInfo.DefaultAlivePlayerCount;
    } else {
        seasonInfo.lvInSeason += 1;
        // Roughly half the contestants fall each level; the final is always a duel.
        seasonInfo.alivePlayerCount =
            static_cast<int>(static_cast<float>(seasonInfo.alivePlayerCount) * ko::Random::Range(0.4f, 0.6f));
        // Replaces the random count. From 456 the draws give 182 to 273 at level 2 and, with the
        // fraction cut off each time, 11 to 58 by level 5; level 6 then has 2.
        if (seasonInfo.lvInSeason == seasonInfo.MaxLvInSeason) seasonInfo.alivePlayerCount = 2;
    }
    // The mode depends on both season and level, so it is looked up after both have changed.
    // Winning level 6 of season 1 gives season 2, level 1, which is mode 1 in the table.
    seasonInfo.curGameMode = seasonInfo.GetRandomMode(seasonInfo.lvInSeason);
    seasonInfo.SaveData();
}

void SeasonModeDirector::EnterNextLevel() {
    if (!advanced_) Advance();  // no decision heard (a level left another way)
    // Cleared before the next level starts, otherwise its win would be taken for one already
    // counted.
    advanced_ = false;
    if (newSeasonPending_) {
        ShowSeasonBar(false);
        ShowNewSeasonShowcase();
        // Advance has already raised the season, so the finished one is one less: after season 1,
        // season is 2 and the panel shows 1. It is shown after the showcase so that it lies on
        // top.
        if (seasonComplete) seasonComplete->Show(seasonInfo.season - 1);
    } else {
        EnterCurrentLevel();
    }
}

// --- screens -------------------------------------------------------------------------------

void SeasonModeDirector::ShowNewSeasonShowcase() {
    if (modeCanvas) modeCanvas->sortingOrder = kShowcaseSortingOrder;
    // The mode logos stay hidden with the showcase's first view; ShowNewSeasonModes brings them
    // up.
    SetActive(modeLogosNode, false);
    SetActive(bgMask, false);
    SetActive(newSeasonShowcaseUINode, true);
    SetText(seasonTxtInShowcase, ko::Format(LanguageSetting::GetString("Common_Season"), seasonInfo.season));
}

void SeasonModeDirector::HideNewSeasonShowcase() {
    if (modeCanvas) modeCanvas->sortingOrder = kHiddenSortingOrder;
    if (seasonComplete) seasonComplete->Hide();
    SetActive(modeLogosNode, false);
    SetActive(newSeasonShowcaseUINode, false);
    SetActive(bgMask, true);
}

bool SeasonModeDirector::ShowcaseShown() const {
    return newSeasonShowcaseUINode && newSeasonShowcaseUINode->activeInHierarchy();
}

void SeasonModeDirector::LeaveShowcaseHome() {
    MainUIController* home = MainUIController::Instance;
    // The season ends before the home is touched or loaded, so the home comes back with no
    // director set. The saved position is kept, and the next entry shows the showcase again.
    ExitSeasonMode();
    if (home) {
        home->OnCancelBtn();  // the home is beneath: put its matchmaking card away
    } else {
        ko::SceneManager::LoadScene("Main");  // over a finished match
    }
}

void SeasonModeDirector::ShowSeasonBar(bool show) {
    SetActive(seasonInfoHudUINode, show);
}

void SeasonModeDirector::RefreshSeasonBar() {
    SetText(seasonTxtInGame, ko::Format(LanguageSetting::GetString("Common_Season"), seasonInfo.season));
    SetText(aliveTxt, ko::Format(": {0}", seasonInfo.alivePlayerCount));
    // The last level is the final: the bar says so under its markers.
    if (finalTxt) {
        // The marker's parent is switched together with the text; a text without a parent switches
        // its own object.
        ko::Transform* pill = finalTxt->transform().parent();
        (pill ? pill->gameObject() : finalTxt->gameObject())
            .SetActive(seasonInfo.lvInSeason == seasonInfo.MaxLvInSeason);
        finalTxt->text = LanguageSetting::GetString("Season_Final");
    }
    for (size_t i = 0; i < lvImgs.size(); ++i) {
        if (!lvImgs[i]) continue;
        int level = static_cast<int>(i) + 1;
        // At level 3, markers 1 and 2 are green, 3 is yellow and 4 to 6 are white. An empty slot
        // is skipped but keeps its number.
        lvImgs[i]->color = level < seasonInfo.lvInSeason    ? ko::Color::green()
                           : level == seasonInfo.lvInSeason ? ko::Color::yellow()
                                                            : ko::Color::white();
    }
}

// Works in two passes: first every logo is reset to an unfolded question mark, then each gets a
// delayed flip that swaps in the real picture and name halfway.
void SeasonModeDirector::ShowNewSeasonModes() {
    ko::SpritePtr question = ko::Resources::Load<ko::Sprite>("Texture/Mode/Mode_Random");
    for (const auto& logo : ModeLogoImgs) {
        if (!logo) continue;
        // A reveal cut short must not leave a logo folded.
        ko::tween::KillTweensOf(logo->transform());
        ko::Vector3 scale = logo->transform().localScale();
        logo->transform().SetLocalScale({1, scale.y, scale.z});
        if (question) logo->sprite = question;
    }
    for (const auto& name : modeNameTxts) SetText(name, "?");
    SetActive(modeLogosNode, true);

    // The flips finish in later frames, when the director or a logo may be gone. The callbacks
    // hold references they can test instead of a bare this.
    ko::Ref<SeasonModeDirector> self(this);
    for (size_t i = 0; i < ModeLogoImgs.size(); ++i) {
        ko::Ref<ko::Image> logo = ModeLogoImgs[i];
        ko::Ref<ko::Text> name = i < modeNameTxts.size() ? modeNameTxts[i] : ko::Ref<ko::Text>();
        if (!logo) continue;
        ko::Transform& t = logo->transform();
        ko::Vector3 scale = t.localScale();
        int level = static_cast<int>(i) + 1;
        // Each flip folds for 0.2 s and unfolds for 0.2 s, and starts 0.2 s after the one before.
        // The sixth logo (i = 5) starts at 1.0 s and is open at 1.4 s.
        ko::tween::Scale(t, {0, scale.y, scale.z}, kFlipSeconds)
            .SetDelay(static_cast<float>(i) * kFlipSeconds)
            .OnComplete([self, logo, name, level, scale] {
                if (!self || !logo) return;
                // The logo has no width at this point, so the swap isn't seen. For level 1 of
                // season 1 the mode is 2, which gives "Texture/Mode/Mode_2" and "ModeName_2".
                GameMode mode = self->PlayedModeAt(level);
                auto picture = ko::Resources::Load<ko::Sprite>(
                    ko::Format("Texture/Mode/Mode_{0}", static_cast<int>(mode)));
                // With no picture for the mode, the question mark stays while the name is still
                // filled in.
                if (picture) logo->sprite = picture;
                SetText(name, LanguageSetting::GetString(ko::Format("ModeName_{0}", static_cast<int>(mode))));
                ko::tween::Scale(logo->transform(), {1, scale.y, scale.z}, kFlipSeconds);
            });
    }
}
