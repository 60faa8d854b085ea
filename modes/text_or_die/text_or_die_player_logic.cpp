/*
 * Applies the local player's answers to the figure and to the shared PlayerInfo record. Two kinds
 * of state are kept apart: answered_ and swept_ close the figure to further answers, while the
 * record's own state decides whether SetRecord may still write to it. A right answer ends the run
 * only on the last question, a wrong one at once. A swept figure leaves its record in play until
 * MatchDecided settles it.
 */
#include "modes/text_or_die/text_or_die_player_logic.h"

#include <string>

#include "core/event_center.h"
#include "match/fake_player_manager.h"
#include "modes/scene_kit/scene_sound.h"
#include "modes/text_or_die/quiz_figure_motion.h"
#include "modes/text_or_die/text_or_die_anim_states.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/time.h"
#include "services/haptics/vibrate_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// Deep enough to go under the water from any height it can have.
constexpr float kSinkDepth = 5.0f;

using scene_kit::PlaySound;

void Buzz() {
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::Failure);
}

}  // namespace

void TextOrDiePlayerLogic::Awake() {
    animator_ = gameObject().GetComponentInChildren<ko::Animator>();
}

void TextOrDiePlayerLogic::Setup(PlayerInfo* info, ko::Transform* platform, ko::Transform* hole,
                                 ko::Transform* water) {
    info_ = info;
    platform_ = platform;
    hole_ = hole;
    water_ = water;
}

void TextOrDiePlayerLogic::Think() {
    // The thinking pose must not replace an ending that is already playing.
    if (animator_ && !answered_ && !swept_) animator_->CrossFade(text_or_die_anim::kThink, 0.2f);
}

void TextOrDiePlayerLogic::QuestionAnswering(bool isTrue, float progress, bool last) {
    if (answered_ || swept_) return;
    if (isTrue) {
        // If the record was decided elsewhere, progress and ranking stay put, but the figure still
        // cheers.
        if (info_ && info_->state == PlayerProgressState::InChallenge) {
            info_->UpdateProgress(progress);
            if (FakePlayerManager::Instance) FakePlayerManager::Instance->SortPlayerRank();
            EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
        }
        quiz_motion::Cheer(animator_.get());
        // answered_ stays false here, so the next question's answer is still accepted.
        if (!last) return;
        answered_ = true;
        // Set before SetRecord, so the finishing time is in place when the ranking is sorted
        // there.
        if (info_) info_->winTimeCost = static_cast<float>(ko::Time::timeAsDouble());
        SetRecord(PlayerProgressState::Win);
        return;
    }
    answered_ = true;
    if (platform_) quiz_motion::SinkPlatform(*platform_, animator_.get(), kSinkDepth);
    PlaySound(ko::sounds::kLose);
    Buzz();
    SetRecord(PlayerProgressState::Lose);
}

void TextOrDiePlayerLogic::WaterReached() {
    if (answered_ || swept_) return;
    swept_ = true;
    // A missing drain falls back to the world origin, a missing water surface to the figure's own
    // height.
    ko::Vector3 hole = hole_ ? hole_->position() : ko::Vector3::zero();
    float waterY = water_ ? water_->position().y : transform().position().y;
    quiz_motion::SweepAway(transform(), animator_.get(), hole, waterY);
    PlaySound(ko::sounds::kWhoosh);
    PlaySound(ko::sounds::kLose);
    Buzz();
}

void TextOrDiePlayerLogic::MatchDecided(bool isWin) {
    // A result already in the record stands, whatever isWin says.
    if (info_ && info_->state == PlayerProgressState::InChallenge)
        SetRecord(isWin ? PlayerProgressState::Win : PlayerProgressState::Lose);
}

void TextOrDiePlayerLogic::SetRecord(PlayerProgressState state) {
    // The first decision wins: a second call neither overwrites it nor broadcasts again.
    if (!info_ || info_->state != PlayerProgressState::InChallenge) return;
    // A win granted by MatchDecided halfway, say at 0.4, still fills the progress; a loss keeps
    // what was reached.
    if (state == PlayerProgressState::Win) info_->UpdateProgress(1.0f);
    info_->state = state;
    // The own row shows the place, so the ranking is brought up to date first.
    if (FakePlayerManager::Instance) FakePlayerManager::Instance->SortPlayerRank();
    EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
}
