/*
 * Runs the quiz match from the lobby to the result. OnGameStart draws the round's questions,
 * ShowQuestion puts one up with its deadline and rising water, and a press or the deadline closes
 * it. A right answer schedules the next question; a wrong one, a missed deadline or the round's
 * last right answer goes to DecideMatch. The simulated contestants answer at the same moments as
 * the local player, through FakesAnswer. The flags gameStart, answered_ and decided_ keep late
 * presses, timers and scheduled calls from acting on a match that has moved on.
 */
#include "modes/text_or_die/text_or_die_stage_manager.h"
#include "modes/scene_kit/name_bar.h"

#include <algorithm>
#include <array>

#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/tween/tweens.h"
#include "ui/game_ui_controller.h"
#include "ui/player_hud.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

constexpr float kWaitingViewSeconds = 1.5f;
constexpr float kStartViewSeconds = 0.5f;
constexpr float kVictoryViewSeconds = 1.2f;

}  // namespace

// --- life cycle --------------------------------------------------------------------------------

void TextOrDieStageManager::Awake() {
    CCStageManager::Awake();
    instance = this;
}

void TextOrDieStageManager::OnDestroy() {
    CCStageManager::OnDestroy();
    // Clears the pointer only if it is still this stage's, so a late destroy does not wipe out a
    // successor that has already registered itself.
    if (instance == this) instance = nullptr;
}

void TextOrDieStageManager::Start() {
    CCStageManager::Start();  // the lobby: the local player arrives during this call
    if (quizPanel) {
        ko::Ref<TextOrDieStageManager> self(this);
        quizPanel->onAnswer = [self](int side) {
            if (self) self->OnAnswer(side);
        };
        quizPanel->Hide();
    }
    // The camera jumps to its first viewpoint, so that the glide below has a fixed starting point.
    if (cameraMotion && cameraInitPoint) {
        ko::Transform& eye = cameraMotion->transform();
        eye.SetPosition(cameraInitPoint->position());
        eye.SetRotation(cameraInitPoint->rotation());
    }
    MoveCamera(cameraWaitingPoint, kWaitingViewSeconds);
}

// --- the simulator's announcements ------------------------------------------------------------

ko::Transform* TextOrDieStageManager::PlatformOf(const PlayerInfo& info) const {
    // The participant's id is the index of its platform: with 20 platforms, ids 0 to 19 have a
    // place and any other id gets null.
    if (info.id < 0 || static_cast<size_t>(info.id) >= platforms.size()) return nullptr;
    return platforms[static_cast<size_t>(info.id)].get();
}

void TextOrDieStageManager::OnNewPlayerJoined(PlayerInfo* pInfo) {
    CCStageManager::OnNewPlayerJoined(pInfo);
    if (!pInfo) return;
    ko::Transform* platform = PlatformOf(*pInfo);
    if (!platform) return;  // more places than platforms: that contestant has no figure
    // The figure becomes a child of its platform, so it moves with it, and the zero local position
    // below puts it at the platform's origin.
    ko::GameObject* figure =
        ko::Resources::Instantiate(pInfo->isMine ? kPlayerTemplate : kFakePlayerTemplate, platform);
    if (!figure) return;
    figure->name = ko::Format("Character_{0}_{1}", pInfo->id, pInfo->nickName);
    figure->transform().SetLocalPosition(ko::Vector3::zero());

    if (pInfo->isMine) {
        // The template may already carry the logic component; it is added only when absent, and
        // Setup runs in both cases.
        auto* logic = figure->GetComponent<TextOrDiePlayerLogic>();
        if (!logic) logic = &figure->AddComponent<TextOrDiePlayerLogic>();
        logic->Setup(pInfo, platform, centerHole.get(), waterSurface.get());
        playLogic = logic;
    } else {
        auto* logic = figure->GetComponent<TextOrDieFakePlayerLogic>();
        if (!logic) logic = &figure->AddComponent<TextOrDieFakePlayerLogic>();
        logic->Setup(pInfo, platform, centerHole.get(), waterSurface.get());
        fackLogics.emplace_back(logic);
    }

    scene_kit::AttachNameBar(figure->transform(), {0, 2.0f, 0}, pInfo->nickName, pInfo->isMine);
}

void TextOrDieStageManager::OnGameStart() {
    CCStageManager::OnGameStart();
    gameStart = true;
    // The round: distinct questions in a fresh order every match.
    order_.clear();
    for (int n = 1; n <= QuizQuestion::kCount; ++n) order_.push_back(n);
    // A Fisher-Yates shuffle from the back: with i = 3, slot 2 swaps with slot 0, 1 or 2. Swapping
    // rather than drawing keeps each number in the list exactly once.
    for (size_t i = order_.size(); i > 1; --i) std::swap(order_[i - 1], order_[size_t(rand.Next(0, int(i)))]);
    // At least 1 keeps the later divisions by roundSize valid; at most kCount means the resize
    // only cuts the list and never pads it with question number 0.
    roundSize = std::clamp(roundSize, 1, QuizQuestion::kCount);
    order_.resize(size_t(roundSize));

    MoveCamera(cameraGameStartPoint, kStartViewSeconds);
    // The name is the key by which OnStageComplete cancels a question that is still pending.
    Invoke("ShowQuestion", questionDelay, [this] { ShowQuestion(); });
}

void TextOrDieStageManager::OnTimeOver() {
    // The time-out decides only a match nobody has decided yet: a player who answered has
    // had the one result already.
    bool undecided = gameStart && !decided_;
    // Cleared only after the line above has read it.
    gameStart = false;
    CCStageManager::OnTimeOver();
    if (undecided) DecideMatch(false, OutcomeCause::TimeUp);
}

void TextOrDieStageManager::OnStageComplete(bool isWin) {
    gameStart = false;
    CCStageManager::OnStageComplete(isWin);
    // The first result wins: a repeated call still reaches the base class but skips this block.
    if (!decided_) {
        decided_ = true;
        questionUp_ = false;
        // A right answer may have scheduled the next question, which must not come up behind the
        // result.
        CancelInvoke("ShowQuestion");
        waterTween_.Pause();  // the pool holds still behind the result screen
        if (quizPanel) quizPanel->Lock();
        if (playLogic) playLogic->MatchDecided(isWin);
        if (isWin) MoveCamera(cameraVictroyShowPoint, kVictoryViewSeconds);
    }
}

// --- the quiz -----------------------------------------------------------------------------------

void TextOrDieStageManager::ShowQuestion() {
    // This also runs from a delayed call, so the match may have ended or the list run out since it
    // was scheduled.
    if (!gameStart || decided_ || questionIndex_ >= int(order_.size())) return;
    question_ = QuizQuestion::Load(order_[size_t(questionIndex_)]);
    // Draws 0 or 1. With 1, the right answer goes to the right button and 1 - 1 = 0 sends the
    // wrong one to the left.
    rightSide_ = rand.Next(0, 2);
    std::array<std::string, 2> answers;
    answers[size_t(rightSide_)] = question_.rightAnswer;
    answers[size_t(1 - rightSide_)] = question_.wrongAnswer;
    questionUp_ = true;
    answered_ = false;
    // The deadline is a point in game time, so the time left is a plain subtraction and no
    // per-frame error adds up.
    answerEndsAt_ = ko::Time::timeAsDouble() + answerSeconds;
    if (quizPanel) {
        quizPanel->ShowQuestion(
            ko::Format(LanguageSetting::GetString("Quiz_Question"), questionIndex_ + 1, roundSize),
            question_.text, answers, LanguageSetting::GetString("Quiz_WaterRising"));
        quizPanel->SetTimer(1.0f, answerSeconds);
    }
    WaterSurfaceRise();
    if (playLogic) playLogic->Think();
    for (auto& fake : fackLogics)
        if (fake) fake->Think();
}

float TextOrDieStageManager::AnswerTimeLeft() const {
    // Zero also means that no question is up, so a caller has to check IsQuestionUp before taking
    // it for a time-out, as Update does.
    if (!IsQuestionUp()) return 0;
    return std::max(0.0f, static_cast<float>(answerEndsAt_ - ko::Time::timeAsDouble()));
}

void TextOrDieStageManager::Update() {
    if (!IsQuestionUp() || !gameStart) return;
    float left = AnswerTimeLeft();
    // An answer time of zero would divide by zero; the bar is shown empty instead.
    if (quizPanel) quizPanel->SetTimer(answerSeconds > 0 ? left / answerSeconds : 0, left);
    if (left <= 0) OnAnswerTimeOut();
}

void TextOrDieStageManager::OnAnswer(int side) {
    if (!IsQuestionUp() || !gameStart) return;
    // The HUD's clock may have ended the match a moment before the simulator does.
    if (MatchDecided()) return;
    if (quizPanel) quizPanel->MarkAnswer(side, rightSide_);
    QuestionAnswering(side == rightSide_);
}

void TextOrDieStageManager::QuestionAnswering(bool isTrue) {
    if (!gameStart || !IsQuestionUp()) return;
    answered_ = true;
    // The water holds at its present height, and the next question's rise starts from there.
    waterTween_.Pause();
    if (quizPanel) {
        quizPanel->Lock();
        quizPanel->ShowVerdict(isTrue, LanguageSetting::GetString(isTrue ? "Quiz_Right" : "Quiz_Wrong"));
    }
    if (!isTrue) {
        Lose(OutcomeCause::WrongAnswer);
        return;
    }
    ++rightAnswers_;
    bool last = rightAnswers_ >= roundSize;
    // With a round of 5, the right answers give 0.2, 0.4 and so on up to 1.0, which is the last.
    // The local record and then the contestants' are updated before the ranking is sorted, so the
    // order reflects this question.
    if (playLogic) playLogic->QuestionAnswering(true, float(rightAnswers_) / float(roundSize), last);
    FakesAnswer();
    if (FakePlayerManager::Instance) FakePlayerManager::Instance->SortPlayerRank();
    if (last) {
        DecideMatch(true, OutcomeCause::Finished);
        return;
    }
    // Moves on only after FakesAnswer, which takes the question's number from this index.
    ++questionIndex_;
    Invoke("ShowQuestion", betweenSeconds, [this] { ShowQuestion(); });
}

void TextOrDieStageManager::OnAnswerTimeOut() {
    answered_ = true;
    if (quizPanel) {
        quizPanel->Lock();
        quizPanel->ShowVerdict(false, LanguageSetting::GetString("Quiz_TooSlow"));
    }
    // Called ahead of Lose, so the sweep is reported before the wrong answer that Lose passes on.
    if (playLogic) playLogic->WaterReached();
    Lose(OutcomeCause::NoAnswer);
}

void TextOrDieStageManager::Lose(OutcomeCause cause) {
    // The count is not raised, so the record keeps what was earned: 2 right out of 5 passes 0.4.
    if (playLogic) playLogic->QuestionAnswering(false, float(rightAnswers_) / float(roundSize), false);
    FakesAnswer();
    DecideMatch(false, cause);
}

void TextOrDieStageManager::FakesAnswer() {
    // Must run before the match is decided, so that the contestants' answers to this question come
    // first. Questions are numbered from 1 here.
    for (auto& fake : fackLogics)
        if (fake) fake->QuestionAnswering(questionIndex_ + 1, roundSize, fakeWrongShare);
}

float TextOrDieStageManager::WaterHeight() const {
    return waterSurface ? waterSurface->position().y : 0.0f;
}

void TextOrDieStageManager::WaterSurfaceRise() {
    if (!waterSurface) return;
    // The starting height is read at the first question only; later the surface has already risen,
    // and every step would be measured from the wrong base.
    if (!waterStartKnown_) {
        waterStart_ = waterSurface->position().y;
        waterStartKnown_ = true;
    }
    // One step per question: the last question's timer runs out with the water at the top.
    float step = roundSize > 0 ? float(questionIndex_ + 1) / float(roundSize) : 1.0f;
    ko::Vector3 goal = waterSurface->position();
    // With a start of -1.8, a top of 1.3 and 5 questions, the first goal is -1.18 and the second
    // -0.56. Goals do not depend on the present height, so after an early answer the water rises
    // faster to catch up.
    goal.y = waterStart_ + (waterTopHeight - waterStart_) * step;
    bool top = questionIndex_ + 1 >= roundSize;
    // The previous rise may only be paused, so it is ended before a new tween takes over the
    // surface.
    waterTween_.Kill();
    ko::Ref<TextOrDieStageManager> self(this);
    // Linear over the answer time keeps the water in step with the timer bar; the lower limit
    // avoids a tween of no length.
    waterTween_ = ko::tween::Move(*waterSurface, goal, std::max(0.1f, answerSeconds))
                      .SetEase(ko::Ease::Linear)
                      .OnComplete([self, top] {
                          if (self && top) self->waterAtTop_ = true;
                      });
}

void TextOrDieStageManager::MoveCamera(const ko::Ref<ko::Transform>& point, float seconds,
                                       std::function<void()> then) {
    if (cameraMotion && point) {
        // The follow-up is handed to the motion helper. Without a camera or a viewpoint it runs at
        // once below, so the caller's next step is not lost.
        cameraMotion->DoMotion(*point, seconds, std::move(then));
    } else if (then) {
        then();
    }
}
