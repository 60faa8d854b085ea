#include "modes/text_or_die/text_or_die_stage_manager.h"

#include <algorithm>
#include <array>

#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "match/fake_player_manager.h"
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
    if (cameraMotion && cameraInitPoint) {
        ko::Transform& eye = cameraMotion->transform();
        eye.SetPosition(cameraInitPoint->position());
        eye.SetRotation(cameraInitPoint->rotation());
    }
    MoveCamera(cameraWaitingPoint, kWaitingViewSeconds);
}

// --- the simulator's announcements ------------------------------------------------------------

ko::Transform* TextOrDieStageManager::PlatformOf(const PlayerInfo& info) const {
    if (info.id < 0 || static_cast<size_t>(info.id) >= platforms.size()) return nullptr;
    return platforms[static_cast<size_t>(info.id)].get();
}

void TextOrDieStageManager::OnNewPlayerJoined(PlayerInfo* pInfo) {
    CCStageManager::OnNewPlayerJoined(pInfo);
    if (!pInfo) return;
    ko::Transform* platform = PlatformOf(*pInfo);
    if (!platform) return;  // more places than platforms: that contestant has no figure
    ko::GameObject* figure =
        ko::Resources::Instantiate(pInfo->isMine ? kPlayerTemplate : kFakePlayerTemplate, platform);
    if (!figure) return;
    figure->name = ko::Format("Character_{0}_{1}", pInfo->id, pInfo->nickName);
    figure->transform().SetLocalPosition(ko::Vector3::zero());

    if (pInfo->isMine) {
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

    if (ko::GameObject* bar = ko::Resources::Instantiate(PlayerHud::kTemplatePath)) {
        if (auto* hud = bar->GetComponent<PlayerHud>()) {
            hud->target = &figure->transform();
            hud->offset = {0, 2.0f, 0};
            hud->StartInit(pInfo->nickName, pInfo->isMine);
        }
    }
}

void TextOrDieStageManager::OnGameStart() {
    CCStageManager::OnGameStart();
    gameStart = true;
    float matchSeconds = FakePlayerManager::Instance ? FakePlayerManager::Instance->ModeTimeCount() : 60.0f;
    riseEndsAt_ = ko::Time::timeAsDouble() + std::max(0.0f, matchSeconds - waterLead);

    ko::Ref<TextOrDieStageManager> self(this);
    MoveCamera(cameraGameStartPoint, kStartViewSeconds, [self] {
        if (self && self->gameStart) self->WaterSurfaceRise();
    });
    Invoke("ShowQuestion", questionDelay, [this] { ShowQuestion(); });
}

void TextOrDieStageManager::OnTimeOver() {
    // The time-out decides only a match nobody has decided yet: a player who answered has
    // had the one result already.
    bool undecided = gameStart && !decided_;
    gameStart = false;
    CCStageManager::OnTimeOver();
    if (undecided) EventCenter::Broadcast(EGameEvent::StageComplete, false);
}

void TextOrDieStageManager::OnStageComplete(bool isWin) {
    gameStart = false;
    CCStageManager::OnStageComplete(isWin);
    if (!decided_) {
        decided_ = true;
        CancelInvoke("ShowQuestion");
        waterTween_.Pause();  // the pool holds still behind the result screen
        if (quizPanel) quizPanel->Lock();
        if (playLogic) playLogic->MatchDecided(isWin);
        if (isWin) MoveCamera(cameraVictroyShowPoint, kVictoryViewSeconds);
    }
    if (GameUIController::Instance) GameUIController::Instance->ShowResultUI(isWin);
}

// --- the quiz -----------------------------------------------------------------------------------

void TextOrDieStageManager::ShowQuestion() {
    if (!gameStart || answered_ || waterAtTop_) return;
    question_ = QuizQuestion::Load(rand.Next(1, QuizQuestion::kCount + 1));
    rightSide_ = rand.Next(0, 2);
    std::array<std::string, 2> answers;
    answers[size_t(rightSide_)] = question_.rightAnswer;
    answers[size_t(1 - rightSide_)] = question_.wrongAnswer;
    questionUp_ = true;
    if (quizPanel) {
        quizPanel->ShowQuestion(
            ko::Format(LanguageSetting::GetString("Quiz_Question"), question_.number, QuizQuestion::kCount),
            question_.text, answers, LanguageSetting::GetString("Quiz_WaterRising"));
    }
    if (playLogic) playLogic->Think();
    for (auto& fake : fackLogics)
        if (fake) fake->Think();
}

void TextOrDieStageManager::OnAnswer(int side) {
    if (!IsQuestionUp() || !gameStart) return;
    // The HUD's clock may have ended the match a moment before the simulator does.
    if (GameUIController::Instance && GameUIController::Instance->endGame) return;
    if (quizPanel) quizPanel->MarkAnswer(side, rightSide_);
    QuestionAnswering(side == rightSide_);
}

void TextOrDieStageManager::QuestionAnswering(bool isTrue) {
    if (!gameStart || answered_ || waterAtTop_) return;
    answered_ = true;
    if (quizPanel) {
        quizPanel->Lock();
        quizPanel->SetStatus(LanguageSetting::GetString(isTrue ? "Quiz_Right" : "Quiz_Wrong"));
    }
    if (playLogic) playLogic->QuestionAnswering(isTrue);
    for (auto& fake : fackLogics)
        if (fake) fake->QuestionAnswering();
    if (FakePlayerManager::Instance) FakePlayerManager::Instance->SortPlayerRank();
    EventCenter::Broadcast(EGameEvent::StageComplete, isTrue);
}

float TextOrDieStageManager::WaterHeight() const {
    return waterSurface ? waterSurface->position().y : 0.0f;
}

void TextOrDieStageManager::WaterSurfaceRise() {
    if (!waterSurface) return;
    if (riseEndsAt_ <= 0) {
        float matchSeconds =
            FakePlayerManager::Instance ? FakePlayerManager::Instance->ModeTimeCount() : 60.0f;
        riseEndsAt_ = ko::Time::timeAsDouble() + std::max(0.0f, matchSeconds - waterLead);
    }
    float seconds = std::max(0.1f, static_cast<float>(riseEndsAt_ - ko::Time::timeAsDouble()));
    ko::Vector3 top = waterSurface->position();
    top.y = waterTopHeight;
    waterTween_.Kill();
    ko::Ref<TextOrDieStageManager> self(this);
    waterTween_ = ko::tween::Move(*waterSurface, top, seconds).SetEase(ko::Ease::Linear).OnComplete([self] {
        if (self) self->OnWaterReachedTop();
    });
}

void TextOrDieStageManager::OnWaterReachedTop() {
    waterAtTop_ = true;
    if (!gameStart || answered_) return;
    // Too late to answer; the simulator's time-out will call it.
    if (quizPanel) quizPanel->Lock();
    if (playLogic) playLogic->WaterReached();
    for (auto& fake : fackLogics)
        if (fake) fake->WaterReached();
}

void TextOrDieStageManager::MoveCamera(const ko::Ref<ko::Transform>& point, float seconds,
                                       std::function<void()> then) {
    if (cameraMotion && point) {
        cameraMotion->DoMotion(*point, seconds, std::move(then));
    } else if (then) {
        then();
    }
}
