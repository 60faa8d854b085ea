#pragma once
// The season mode: while a director exists the game is in season mode. It survives scene
// loads, starts each level's scene, advances or replays levels, and shows the new-season
// showcase and the in-match season bar.
#include <string_view>
#include <vector>

#include "match/player_info.h"
#include "platform/engine/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/season_complete_moment.h"
#include "progression/season_info.h"

class SeasonModeDirector : public ko::Component {
public:
    static inline SeasonModeDirector* Instance = nullptr;
    static constexpr const char* kTemplatePath = "Prefab/Mode/ModeSeason/SeasonModeDirector";
    // The drawing order of the season's canvas while the showcase is hidden.
    static constexpr int kHiddenSortingOrder = -1;

    SeasonInfo seasonInfo;

    // Set by the object template; a missing one is skipped.
    ko::Ref<ko::Canvas> modeCanvas;
    ko::Ref<ko::GameObject> newSeasonShowcaseUINode;
    ko::Ref<ko::GameObject> seasonInfoHudUINode;
    std::vector<ko::Ref<ko::Image>> lvImgs;  // one marker per level of the season bar
    ko::Ref<ko::Text> seasonTxtInGame;
    ko::Ref<ko::Text> seasonTxtInShowcase;
    ko::Ref<ko::Text> aliveTxt;
    std::vector<ko::Ref<ko::Image>> ModeLogoImgs;  // one logo per level in the showcase
    std::vector<ko::Ref<ko::Text>> modeNameTxts;   // the game's name under each logo, once turned
    ko::Ref<ko::GameObject> modeLogosNode;
    ko::Ref<ko::GameObject> bgMask;                // shown while the showcase is hidden
    ko::Ref<SeasonCompleteMoment> seasonComplete;  // over the showcase after a season's last win
    ko::Ref<ko::Text> finalTxt;                    // "a duel of two" in the bar at the last level

    static bool IsSeasonMode() { return Instance != nullptr; }
    // Creates the director from its object template (one without screens when content
    // registers none); nothing when one exists.
    static void EnterSeasonMode();
    void ExitSeasonMode();
    // Starts the current level's scene. A level whose mode has no scene ends season mode
    // (the saved position stays) and gives the home screen, if up, its cancel button back.
    void EnterCurrentLevel();
    // After a won level: the next level, or a new season with its showcase.
    void EnterNextLevel();
    // Flips the showcase's logos one after another to the season's modes.
    void ShowNewSeasonModes();
    // The showcase (or the season-complete moment over it) is up.
    bool ShowcaseShown() const;
    // The showcase's home button and the back key on it: out of the season, to the home (the
    // saved position stays).
    void LeaveShowcaseHome();

    // The scene of a mode's level; empty for a mode without one.
    static std::string SceneNameOf(GameMode mode);
    // The game the player meets at `level` of the loaded season.
    GameMode PlayedModeAt(int level) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowNewSeasonShowcase();
    void HideNewSeasonShowcase();
    void ShowSeasonBar(bool show);
    void RefreshSeasonBar();

    // Heard so that the season can react to a match.
    void OnEnterNewPlayerWithInfo(PlayerInfo* /*info*/) {}
    void OnStartGame() {}
    void OnTimeOver() {}
    // A won level is the season's progress at once: the next position is saved with the
    // decision, so an app killed on the result screen does not replay the level.
    void OnStageComplete(bool isWin);
    // Moves the season one level on (or to the next season) and saves it.
    void Advance();
    bool advanced_ = false;  // the won level's advance is saved; Next only shows it
    bool newSeasonPending_ = false;
};
