/*
 * Sets the app up once, then writes its start and the course of its matches to the analytics log.
 * The first object to wake claims the static instance and registers for the match events; a later
 * one is destroyed before it registers. A start event opens a match and the next stage result
 * closes it, and both log entries begin with the same shared parameters.
 */
#include "progression/general_controller.h"

#include "core/event_center.h"
#include "core/user_data_controller.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "platform/device/analytics.h"
#include "platform/device/tracking_authorization.h"
#include "progression/season_mode_director.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

constexpr float kNotificationDelay = 2.0f;

ko::AnalyticsParams MatchParams() {
    ko::AnalyticsParams params;
    // Without a FakePlayerManager the entry has no "mode" at all, rather than a made-up value.
    if (FakePlayerManager::Instance)
        params.emplace_back("mode", static_cast<int>(FakePlayerManager::Instance->mode));
    params.emplace_back("season", SeasonModeDirector::IsSeasonMode());
    return params;
}

}  // namespace

void GeneralController::Awake() {
    if (instance != nullptr && instance != this) {
        // The destroy waits for the end of the frame: the object is still being set up.
        ko::GameObject::Destroy(gameObject());
        // Leaving here keeps listening_ false, so this object's OnDestroy removes no listeners and
        // the surviving instance stays set.
        return;
    }
    instance = this;
    ko::GameObject::DontDestroyOnLoad(gameObject());

    if (ko::TrackingAuthorization::GetStatus() == kTrackingStatusToRequest)
        ko::TrackingAuthorization::Request();

    ko::Application::SetTargetFrameRate(kTargetFrameRate);
    ko::Debug::SetEnabled(false);

    isRatingRequested = UserDataController::IsRatingRequested();
    ko::Analytics::Initialize(ko::Application::persistentDataPath());
    ko::Analytics::LogEvent("app_start", {{"play_count", UserDataController::PlayCount()},
                                          {"headless", ko::Application::isHeadless()}});

    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &GeneralController::OnMatchStart);
    EventCenter::AddListener(EGameEvent::StageComplete, this, &GeneralController::OnMatchResult);
    listening_ = true;
}

void GeneralController::Start() {
    Invoke("ScheduleLocalNotification", kNotificationDelay, [this] { ScheduleLocalNotification(); });
}

void GeneralController::OnDestroy() {
    if (listening_) {
        EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &GeneralController::OnMatchStart);
        EventCenter::RemoveListener(EGameEvent::StageComplete, this, &GeneralController::OnMatchResult);
        listening_ = false;
    }
    if (instance == this) instance = nullptr;
}

void GeneralController::OnMatchStart() {
    matchOpen_ = true;
    ko::Analytics::LogEvent("match_start", MatchParams());
}

void GeneralController::OnMatchResult(bool isWin) {
    // A match has one result.
    if (!matchOpen_) return;
    // Closed before logging: a repeated StageComplete is dropped until the next start event opens
    // a match again.
    matchOpen_ = false;
    // The outcome record wins over the event's isWin, which counts only when there is no record.
    // In that case the rank comes from the FakePlayerManager, if there is one, and cause and time
    // are left out.
    const MatchOutcome* outcome = CurrentOutcome();
    ko::AnalyticsParams params = MatchParams();
    params.emplace_back("win", outcome ? outcome->win : isWin);
    if (outcome) {
        params.emplace_back("rank", outcome->rank);
        params.emplace_back("cause", static_cast<int>(outcome->cause));
        // The fraction is cut off, not rounded: 61.9 is logged as 61.
        params.emplace_back("game_time", static_cast<int>(outcome->gameTime));
    } else if (FakePlayerManager::Instance) {
        params.emplace_back("rank", FakePlayerManager::Instance->MyRank());
    }
    ko::Analytics::LogEvent("match_result", params);
}
