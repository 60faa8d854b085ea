#include "app/replay_camera.h"

#include <algorithm>

#include "app/replay_camera_pill.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "match/player_info.h"
#include "platform/input/input_system.h"
#include "platform/input/input_tap.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "ui/game_ui_controller.h"
#include "ui/player_hud.h"

namespace {

constexpr float kRefreshSeconds = 0.25f;  // how often the characters are looked up again
constexpr double kNewsSeconds = 1.5;      // a decision this recent is worth a look
constexpr double kDecisionFocus = 4.0;    // the action stays on a decided participant this long
// Name labels are placed for the mode's camera: over this much offset they would float beside
// their characters, so they fade out on the way.
constexpr float kLabelFadeDistance = 1.5f;
constexpr float kSnapDistance = 0.02f;

ko::Vector3 Flat(ko::Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void ReplayCamera::Start(bool withPill) {
    on_ = true;
    withPill_ = withPill;
}

bool ReplayCamera::following() const {
    return follows_ && player_ && sawOthers_;
}

void ReplayCamera::OnSceneLoaded(const std::string& name) {
    if (!on_) return;
    const ModeRow* row = ModeTable::FindScene(name);
    follows_ = row && row->replayFollowsOthers;
    view_ = View::Player;
    automatic_ = true;
    wasPlaying_ = false;
    inView_ = sinceRefresh_ = 0;
    clock_ = 0;
    player_ = nullptr;
    subject_ = nullptr;
    others_.clear();
    sawOthers_ = false;
    states_.clear();
    lastDecided_.clear();
    lastDecidedAt_ = -1e9;
    offset_ = offsetSpeed_ = {};
    nameBars_ = nullptr;
    pill_ = withPill_ && follows_ ? &ReplayCameraPill::Create() : nullptr;
}

void ReplayCamera::Refresh() {
    sinceRefresh_ = 0;
    others_.clear();
    for (PlayerHud* bar : ko::GameObject::FindObjectsOfType<PlayerHud>()) {
        if (!bar->target) continue;
        if (bar->isMineHud)
            player_ = bar->target;
        else
            others_.push_back(bar);
        sawOthers_ = sawOthers_ || !bar->isMineHud;  // (labels come and go; the choice stays)
        if (!nameBars_ && bar->hudContainer) {
            auto* group = bar->hudContainer->GetComponent<ko::CanvasGroup>();
            if (!group) {
                group = &bar->hudContainer->AddComponent<ko::CanvasGroup>();
                group->blocksRaycasts = false;  // labels take no pointers; the game's taps go through
            }
            nameBars_ = group;
        }
    }
}

ko::Transform* ReplayCamera::CharacterOf(const std::string& nickName) const {
    for (const auto& bar : others_)
        if (bar && bar->target && bar->targetName == nickName) return bar->target.get();
    return nullptr;
}

ko::Transform* ReplayCamera::Pick(bool aheadOnly) const {
    // The participant just decided, for a few seconds.
    if (!lastDecided_.empty() && clock_ - lastDecidedAt_ < kDecisionFocus)
        if (ko::Transform* t = CharacterOf(lastDecided_)) return t;
    // Else the best placed one still playing (the ranking leads with them).
    if (FakePlayerManager* match = FakePlayerManager::Instance)
        for (const PlayerInfo* p : match->PlayerInfos()) {
            if (p->isMine) {
                if (aheadOnly) return nullptr;
                continue;
            }
            if (p->state == PlayerProgressState::InChallenge)
                if (ko::Transform* t = CharacterOf(p->nickName)) return t;
        }
    if (aheadOnly) return nullptr;
    for (const auto& bar : others_)
        if (bar && bar->target) return bar->target.get();
    return nullptr;
}

bool ReplayCamera::PlayerDecided() const {
    if (MatchDecided()) return true;
    FakePlayerManager* match = FakePlayerManager::Instance;
    const PlayerInfo* me = match ? match->MyPlayerInfo() : nullptr;
    return me && me->state != PlayerProgressState::InChallenge;
}

void ReplayCamera::Switch(View v, ko::Transform* subject) {
    subject_ = v == View::Action ? (subject ? subject : Pick(false)) : nullptr;
    view_ = v;
    inView_ = 0;
}

void ReplayCamera::Toggle() {
    automatic_ = false;
    Switch(view_ == View::Player ? View::Action : View::Player);
}

bool ReplayCamera::TakeInput(const ko::InputEvent& e) {
    if (!on_) return false;
    bool key = e.kind == ko::InputEvent::Kind::KeyChange && e.key == ko::Key::C;
    bool tap = e.kind == ko::InputEvent::Kind::Down && e.finger != ko::kKeyboardFinger && e.hasPos && pill_ &&
               pill_->Contains(e.pos);
    if (!key && !tap) return false;
    if ((tap || e.down) && following() && !PlayerDecided()) Toggle();
    return true;  // a camera key or a tap on the pill is never a skip
}

void ReplayCamera::OnRender() {
    if (!on_) return;
    const float dt = ko::Time::unscaledDeltaTime();
    clock_ += dt;
    inView_ += dt;
    sinceRefresh_ += dt;
    if (sinceRefresh_ >= kRefreshSeconds) Refresh();

    // Who was decided since the last frame (what the feed announces).
    if (FakePlayerManager* match = FakePlayerManager::Instance)
        for (const PlayerInfo* p : match->PlayerInfos()) {
            auto [it, fresh] = states_.try_emplace(p, p->state);
            if (!fresh && it->second == PlayerProgressState::InChallenge && p->state != it->second &&
                !p->isMine && CharacterOf(p->nickName)) {
                lastDecided_ = p->nickName;
                lastDecidedAt_ = clock_;
            }
            it->second = p->state;
        }

    const bool playing =
        GameUIController::Instance && GameUIController::Instance->isStartGame && !PlayerDecided();
    if (playing && !wasPlaying_) inView_ = 0;  // the player view's hold begins with the play
    wasPlaying_ = playing;
    if (!following() || !playing) {
        // Before the start and after the player's own decision the match is the player's.
        if (view_ != View::Player) Switch(View::Player);
    } else if (automatic_) {
        if (view_ == View::Player && inView_ >= kPlayerHold) {
            // News, or after a quiet while someone placed above the player (a contestant behind
            // a leading player is no action).
            if (clock_ - lastDecidedAt_ < kNewsSeconds)
                Switch(View::Action);
            else if (inView_ >= kQuietPlayerView)
                if (ko::Transform* ahead = Pick(true)) Switch(View::Action, ahead);
        } else if (view_ == View::Action && inView_ >= kActionHold) {
            Switch(View::Player);
        }
    }
    // The action view keeps its participant while the view holds; a newer one is taken after.
    if (view_ == View::Action && (!subject_ || inView_ >= kActionHold)) {
        ko::Transform* next = Pick(false);
        if (next != subject_.get()) {
            subject_ = next;
            inView_ = 0;
        }
    }

    ko::Vector3 goal;
    if (view_ == View::Action && subject_ && player_) goal = Flat(subject_->position() - player_->position());
    if (dt > 0) {
        offset_.x = ko::mathf::SmoothDamp(offset_.x, goal.x, offsetSpeed_.x, kEaseSeconds, dt);
        offset_.z = ko::mathf::SmoothDamp(offset_.z, goal.z, offsetSpeed_.z, kEaseSeconds, dt);
        // The ease only nears its end: the last few millimetres back to the player snap, so
        // the view is the mode's own again, exactly.
        if (view_ == View::Player && (offset_.magnitude() < kSnapDistance || inView_ >= kEaseSeconds * 3)) {
            offset_ = goal;
            offsetSpeed_ = {};
        }
    }
    if (nameBars_) nameBars_->alpha = std::clamp(1.0f - offset_.magnitude() / kLabelFadeDistance, 0.0f, 1.0f);
    if (pill_) pill_->Show(following() && playing, view_);
}

std::optional<ko::ViewEye> ReplayCamera::EyeFor(const ko::Camera& camera) const {
    if (!on_ || offset_.sqrMagnitude() < 1e-8f || &camera != ko::Camera::main()) return std::nullopt;
    const ko::Transform& t = camera.transform();
    return ko::ViewEye{t.position() + offset_, t.rotation()};
}
