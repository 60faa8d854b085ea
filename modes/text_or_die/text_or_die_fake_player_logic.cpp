/*
 * Plays one simulated contestant from a PlayerInfo record that is shared with the match.
 * QuestionAnswering writes an outcome into the record and sets a reveal time; ShowRecord, polled
 * from Update, turns a decided record into a cheer or a sweep once that time has come. Since the
 * record can also be decided elsewhere, the figure reads it each frame instead of waiting to be
 * told. shown_ leaves Waiting once and is not set back here, so a figure plays a single ending.
 */
#include "modes/text_or_die/text_or_die_fake_player_logic.h"

#include <string>

#include "core/event_center.h"
#include "match/chat_line.h"
#include "match/chat_message_args.h"
#include "modes/text_or_die/quiz_figure_motion.h"
#include "modes/text_or_die/text_or_die_anim_states.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

constexpr float kSinkDepth = 5.0f;
// Contestants who answer with the local player react one after another, not in one frame.
constexpr float kMinRevealDelay = 0.05f;
constexpr float kMaxRevealDelay = 0.45f;

void Announce(const char* key, const PlayerInfo& info) {
    EventCenter::Broadcast(EGameEvent::eGameEvent_ReceiveNewChatMsg,
                           ChatMessageArgs(ChatLineAbout(key, info)));
}

}  // namespace

void TextOrDieFakePlayerLogic::Awake() {
    // An animator assigned beforehand is kept; the search only fills an empty reference.
    if (!fakeAnimator) fakeAnimator = gameObject().GetComponentInChildren<ko::Animator>();
}

void TextOrDieFakePlayerLogic::Setup(PlayerInfo* info, ko::Transform* platform, ko::Transform* hole,
                                     ko::Transform* water) {
    info_ = info;
    platform_ = platform;
    hole_ = hole;
    water_ = water;
    // A crowd that breathes in lockstep looks like a screen saver.
    if (fakeAnimator) fakeAnimator->variation = ko::Random::Range(0.0f, 1.0f);
}

void TextOrDieFakePlayerLogic::Update() {
    ShowRecord();
}

void TextOrDieFakePlayerLogic::Think() {
    if (fakeAnimator && shown_ == Shown::Waiting) fakeAnimator->CrossFade(text_or_die_anim::kThink, 0.3f);
}

void TextOrDieFakePlayerLogic::QuestionAnswering(int number, int roundSize, float wrongShare) {
    // roundSize is a divisor below, so zero or less is turned away along with a decided record.
    if (!info_ || info_->state != PlayerProgressState::InChallenge || roundSize <= 0) return;
    // The simulator no longer checks a decided record, so it announces nothing twice.
    if (info_->IsFault() && ko::Random::Range(0.0f, 1.0f) < wrongShare) {
        // A fault alone is not enough: the draw must also fall below wrongShare, so 0.25 lets
        // about one fault in four eliminate.
        info_->state = PlayerProgressState::Lose;
        Announce("Common_Fail", *info_);
    } else {
        // Question 3 of 5 gives 0.6 and leaves the record in play; only 5 of 5 goes on to the win.
        info_->UpdateProgress(static_cast<float>(number) / static_cast<float>(roundSize));
        if (number < roundSize) return;
        // Ranked by how fast the last answer came, some a little before the local player's.
        info_->winTimeCost = static_cast<float>(ko::Time::timeAsDouble()) + ko::Random::Range(-1.0f, 1.5f);
        info_->state = PlayerProgressState::Win;
        Announce("Common_Survived", *info_);
    }
    // Only a fresh win or loss gets this far; ShowRecord holds the figure back until this time.
    revealAt_ = ko::Time::timeAsDouble() + ko::Random::Range(kMinRevealDelay, kMaxRevealDelay);
}

void TextOrDieFakePlayerLogic::WaterReached() {
    if (shown_ != Shown::Waiting) return;
    if (info_ && info_->state != PlayerProgressState::InChallenge) {
        revealAt_ = 0;  // decided already: show that instead
        ShowRecord();
        return;
    }
    // The record stays as it is, and shown_ keeps a later decision from playing a second ending.
    Sweep();
}

void TextOrDieFakePlayerLogic::Sweep() {
    shown_ = Shown::Swept;
    // Without a drain the pull goes towards the world origin; without water the figure's own
    // height stands in.
    ko::Vector3 hole = hole_ ? hole_->position() : ko::Vector3::zero();
    float waterY = water_ ? water_->position().y : transform().position().y;
    quiz_motion::SweepAway(transform(), fakeAnimator.get(), hole, waterY);
    if (platform_) quiz_motion::SinkPlatform(*platform_, nullptr, kSinkDepth);
}

void TextOrDieFakePlayerLogic::ShowRecord() {
    // revealAt_ starts at 0, so a record decided outside QuestionAnswering shows at the next
    // Update.
    if (!info_ || shown_ != Shown::Waiting || ko::Time::timeAsDouble() < revealAt_) return;
    if (info_->state == PlayerProgressState::Win) {
        shown_ = Shown::Cheering;
        quiz_motion::Cheer(fakeAnimator.get());
    } else if (info_->state == PlayerProgressState::Lose) {
        Sweep();
    }
}
