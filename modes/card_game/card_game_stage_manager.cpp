/*
 * Runs the duel as a chain of stages held in stage_, from the spin to the strength to the throw,
 * and round again after a miss until the match is decided. Each stage is opened by a broadcast to
 * the HUD panel, whose score comes back on the bus to JudgeRotation or JudgeStength. Camera moves
 * and timers link the steps through callbacks. A score is taken only in its own stage, so late or
 * repeated ones are dropped, and Decided stops new stages from opening.
 */
#include "modes/card_game/card_game_stage_manager.h"

#include "core/event_center.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "modes/card_game/card_game_events.h"
#include "modes/card_game/card_game_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/format.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

const ko::Vector3 kModelEuler{0, 90, -90};  // the card model lies flat in its holder

}  // namespace

void CardGameStageManager::Awake() {
    CCStageManager::Awake();
    instance = this;
    EventCenter::AddListener(eGameEvent_Mode6RotateComplete, this, &CardGameStageManager::JudgeRotation);
    EventCenter::AddListener(eGameEvent_Mode6StrengthComplete, this, &CardGameStageManager::JudgeStength);
}

void CardGameStageManager::OnDestroy() {
    CCStageManager::OnDestroy();
    // Cleared only while it still points here, so a manager that has already taken over the
    // pointer keeps it.
    if (instance == this) instance = nullptr;
    EventCenter::RemoveListener(eGameEvent_Mode6RotateComplete, this, &CardGameStageManager::JudgeRotation);
    EventCenter::RemoveListener(eGameEvent_Mode6StrengthComplete, this, &CardGameStageManager::JudgeStength);
}

void CardGameStageManager::Start() {
    CCStageManager::Start();
    // The card stays out of sight until DoGameStartProcess sets up the first throw.
    if (playerBagTrans) playerBagTrans->SetActive(false);
}

void CardGameStageManager::OnNewPlayerJoined(PlayerInfo* pInfo) {
    // Only the local player gets a character; the other participants have no body in this mode.
    if (!pInfo || !pInfo->isMine) return;
    ko::GameObject* character = ko::Resources::Instantiate(kPlayerTemplate);
    if (!character) return;
    character->name = ko::Format("Character_{0}_{1}", pInfo->id, pInfo->nickName);
    if (playerRespawnPoint) {
        character->transform().SetPosition(playerRespawnPoint->position());
        character->transform().SetRotation(playerRespawnPoint->rotation());
    }
    auto* logic = character->GetComponent<CardGamePlayerLogic>();
    if (!logic) logic = &character->AddComponent<CardGamePlayerLogic>();
    logic->playerInfo = pInfo;
    logic->gameMode = FakePlayerManager::Instance ? FakePlayerManager::Instance->mode : GameMode::CardGame;
    playerLogic = logic;
}

void CardGameStageManager::OnGameStart() {
    CCStageManager::OnGameStart();
    // The camera may finish after this manager is gone, so the callback holds a reference and
    // tests it before use. The other camera callbacks here do the same.
    ko::Ref<CardGameStageManager> self(this);
    MoveCamera(cameraGameStartPoint, [self] {
        if (self) self->DoGameStartProcess();
    });
}

void CardGameStageManager::OnStageComplete(bool isWin) {
    CCStageManager::OnStageComplete(isWin);
    stage_ = Stage::Decided;  // no slider, throw or camera move after the decision
}

void CardGameStageManager::Update() {
    if (stage_ != Stage::Rotation && stage_ != Stage::Strength) return;
    if (ko::Time::timeAsDouble() - stageSince_ < idleSeconds) return;
    // Nobody pressed: the HUD stops its slider as for a press (and uses up a card icon after
    // the strength stage), and the stage scores nothing, wherever the knob stood.
    forfeiting_ = true;
    // The panel's broadcast runs its listeners before it returns, so a changed stage_ means the
    // score has been handled. An unchanged one means that nobody reported, and the stage is judged
    // directly. The forfeit flag has to stay up across both routes, since either one ends in a
    // Judge call that reads it.
    Stage before = stage_;
    if (GameUIController* hud = GameUIController::Instance)
        if (auto* panel = hud->ModePanelAs<CardGamePanel>()) panel->StopCardUI();
    if (stage_ == before) {  // no HUD, or it had no slider running
        if (stage_ == Stage::Rotation)
            JudgeRotation(0);
        else
            JudgeStength(0);
    }
    forfeiting_ = false;
}

bool CardGameStageManager::Judge(int possibility) {
    // The possibility is the product of the two scores: 70 and 20 give 1400, or 14 in a hundred. A
    // product of 0 never succeeds, because no draw is below 0.
    return rand.Next(0, 10000) < possibility;
}

void CardGameStageManager::ResetCardPoses() {
    if (playerBagTrans) playerBagTrans->transform().SetRotation(ko::Quaternion::identity());
    if (realPlayerBagTrans) realPlayerBagTrans->SetLocalEulerAngles(kModelEuler);
}

void CardGameStageManager::DoGameStartProcess() {
    // The match may have been decided while the camera was on its way here.
    if (stage_ == Stage::Decided) return;
    ++throws_;
    // The animator is off while the poses are reset, then starts "Rotate" afresh at normal speed,
    // because JudgeRotation left its speed at 0.
    if (blueBagLogic && blueBagLogic->animator) blueBagLogic->animator->SetEnabled(false);
    if (playerBagRigidbody) {
        // Without gravity and with the last throw's velocity removed, the card hangs at its start
        // point until it is pushed.
        playerBagRigidbody->useGravity = false;
        playerBagRigidbody->SetVelocity(ko::Vector3::zero());
    }
    if (playerBagTrans && playerBagRespawnPoint)
        playerBagTrans->transform().SetPosition(playerBagRespawnPoint->position());
    ResetCardPoses();
    if (fakePlayerBagTrans && fakePlayerBagRespawnPoint) {
        fakePlayerBagTrans->transform().SetPosition(fakePlayerBagRespawnPoint->position());
        fakePlayerBagTrans->transform().SetRotation(ko::Quaternion::identity());
    }
    if (otherPlayerObj) otherPlayerObj->SetActive(false);
    if (playerLogic) playerLogic->HideModel();
    if (blueBagLogic && blueBagLogic->animator) {
        ko::Animator& spin = *blueBagLogic->animator;
        spin.SetEnabled(true);
        spin.speed = 1;
        spin.Play("Rotate", 0);
    }
    if (playerBagTrans) playerBagTrans->SetActive(true);
    stage_ = Stage::Rotation;
    stageSince_ = ko::Time::timeAsDouble();
    EventCenter::Broadcast(eGameEvent_Mode6ShowJudgeRotationStage);
}

void CardGameStageManager::JudgeRotation(int score) {
    if (stage_ != Stage::Rotation) return;
    // A forfeited spin stores 0, which makes the product 0 whatever the strength scores later.
    firstStepPossibility = forfeiting_ ? 0 : score;
    if (blueBagLogic && blueBagLogic->animator) {
        blueBagLogic->animator->speed = 0;
        blueBagLogic->animator->SetEnabled(false);
    }
    // Reset after the animator is off, so the card is level for the throw whatever angle the spin
    // had reached.
    ResetCardPoses();
    // During the camera move no stage is open: the idle clock in Update rests and a second score
    // is ignored.
    stage_ = Stage::None;
    ko::Ref<CardGameStageManager> self(this);
    MoveCamera(cameraGameStrengthPoint, [self] {
        if (self) self->ShowJudgeStrengthStage();
    });
}

void CardGameStageManager::ShowJudgeStrengthStage() {
    if (stage_ == Stage::Decided) return;
    stage_ = Stage::Strength;
    stageSince_ = ko::Time::timeAsDouble();
    EventCenter::Broadcast(eGameEvent_Mode6ShowJudgeStrengthStage);
    ResetCardPoses();
}

void CardGameStageManager::JudgeStength(int score) {
    if (stage_ != Stage::Strength) return;
    stage_ = Stage::Thrown;
    // Only strength presses are counted, and ShowGameLost picks the cause of the loss by this
    // number.
    if (!forfeiting_) ++pressedThrows_;
    bool success = Judge(firstStepPossibility * (forfeiting_ ? 0 : score));
    // The result is drawn, not simulated, and is handed over before the push, so it is in place
    // while the card falls.
    if (blueBagLogic) blueBagLogic->isWin = success;
    if (success) {
        Invoke("ShowGameWin", kAfterThrow, [this] { ShowGameWin(); });
    } else {
        Invoke("HasNextTimes", kAfterThrow, [this] { HasNextTimes(); });
    }
    if (playerBagRigidbody)
        playerBagRigidbody->AddForce(ko::Vector3::down() * pushStrength, ko::ForceMode::Force);
    if (playerBagTrans)
        if (auto* audio = playerBagTrans->GetComponent<ko::AudioSource>())
            if (auto clip = ko::Resources::Load<ko::AudioClip>(std::string(ko::sounds::kWhoosh)))
                audio->PlayOneShot(clip);
}

void CardGameStageManager::HasNextTimes() {
    ++tryTimes;
    // Counts misses: the first and second make it 1 and 2 and lead to another throw, the third
    // makes it 3 and loses.
    if (tryTimes > 2) {
        ShowGameLost();
    } else {
        NextTimes();
    }
}

void CardGameStageManager::NextTimes() {
    ko::Ref<CardGameStageManager> self(this);
    MoveCamera(cameraGameStartPoint, [self] {
        if (self) self->DoGameStartProcess();
    });
}

void CardGameStageManager::ShowGameWin() {
    if (playerLogic) {
        playerLogic->ShowModel();
        if (playerLogic->bagTrans) playerLogic->bagTrans->SetActive(false);
    }
    // When the decision is not accepted, the victory view and the cheer are left out.
    if (!DecideMatch(true, OutcomeCause::Finished)) return;
    MoveCamera(cameraGameVictoryPoint);
    if (playerLogic) playerLogic->DoAnimation("Win", true);
}

void CardGameStageManager::ShowGameLost() {
    // A player who never pressed did not lose the duel so much as sit it out.
    DecideMatch(false, pressedThrows_ > 0 ? OutcomeCause::CardNotFlipped : OutcomeCause::Forfeit);
}

void CardGameStageManager::MoveCamera(const ko::Ref<ko::Transform>& point, std::function<void()> then) {
    if (cameraMotion && point) {
        // Without a camera or a viewpoint the callback runs at once, so the duel goes on without
        // the move.
        cameraMotion->DoMotion(*point, kViewSeconds, std::move(then));
    } else if (then) {
        then();
    }
}
