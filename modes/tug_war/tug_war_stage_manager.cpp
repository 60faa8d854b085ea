/*
 * Seats the joining players along the rope, moves the rope and judges the match by where it
 * stands. Joins arrive as events and hang each character on the rope, so one moving transform
 * carries both teams. The simulation's move events shift a target that Update walks the rope
 * toward, until the rope reaches either victory distance or time runs out. isGaming marks a match
 * still open, and the paths that decide here clear it before calling DecideMatch. OnStageComplete
 * then sends the rope to the winners' side, moves the camera and starts the cheering.
 */
#include "modes/tug_war/tug_war_stage_manager.h"

#include <algorithm>

#include "core/event_center.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "modes/scene_kit/name_bar.h"
#include "modes/scene_kit/scene_sound.h"
#include "modes/tug_war/tug_war_camera_rig.h"
#include "modes/tug_war/tug_war_events.h"
#include "modes/tug_war/tug_war_fake_player_logic.h"
#include "modes/tug_war/tug_war_player_logic.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/format.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// The line at the centre or on team One's side at the time-out is team One's win.
constexpr float kCentreTolerance = 0.001f;
// Far enough to take the whole losing team over its edge at 2: its seats run from 8 to 8 + 14 *
// 0.6 = 16.4 from the middle, so even the last one ends at 16.4 - 18 = -1.6.
constexpr float kResultZ = 18.0f;
constexpr float kResultViewSeconds = 0.7f;

using scene_kit::PlaySound;

}  // namespace

void TugWarStageManager::Awake() {
    instance = this;
    EventCenter::AddListener(EGameEvent::StageComplete, this, &TugWarStageManager::OnStageComplete);
    EventCenter::AddListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                             &TugWarStageManager::OnNewPlayerJoined);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &TugWarStageManager::StartGame);
    EventCenter::AddListener(EGameEvent::eGameEvent_TimeOver, this, &TugWarStageManager::TimeOver);
    EventCenter::AddListener(eGameEvent_Mode4TW_MoveToTeamOne, this, &TugWarStageManager::MoveLineToTeamOne);
    EventCenter::AddListener(eGameEvent_Mode4TW_MoveToTeamTwo, this, &TugWarStageManager::MoveLineToTeamTwo);
}

void TugWarStageManager::OnDestroy() {
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &TugWarStageManager::OnStageComplete);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                                &TugWarStageManager::OnNewPlayerJoined);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &TugWarStageManager::StartGame);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_TimeOver, this, &TugWarStageManager::TimeOver);
    EventCenter::RemoveListener(eGameEvent_Mode4TW_MoveToTeamOne, this,
                                &TugWarStageManager::MoveLineToTeamOne);
    EventCenter::RemoveListener(eGameEvent_Mode4TW_MoveToTeamTwo, this,
                                &TugWarStageManager::MoveLineToTeamTwo);
    // Left alone if another manager has since taken the place, so a late destroy does not clear
    // the newer one.
    if (instance == this) instance = nullptr;
}

void TugWarStageManager::Start() {
    isGaming = true;
    // The target starts where the rope is, so nothing moves before the first haul.
    if (lineTrans) desPos = lineTrans->position();
    myTeamPosHas.fill(false);
    anotherTeamPosHas.fill(false);
    nextMyTeamSeatID = 0;
    nextAnotherTeamSeatID = 0;
    seatsById_.clear();
    // Comes after the resets, because the joins it sets off take seats and fill seatsById_.
    if (FakePlayerManager::Instance) FakePlayerManager::Instance->RunPlayerJoinSimultor(1.0f);
}

// Maps the rope's z to the share held by team One, whose side is negative z: the middle gives 0.5,
// and with a distance of 5.5 a rope at -1.1 gives 6.6 / 11 = 0.6. The result is not clamped, so it
// leaves 0 to 1 once the rope runs past a victory distance.
float TugWarStageManager::GetProgress() const {
    if (!lineTrans || victoryDistance <= 0) return 0;
    return (victoryDistance - lineTrans->position().z) / (2 * victoryDistance);
}

void TugWarStageManager::MoveLine(bool isIn) {
    // Shifts the target rather than the rope itself. Hauls add up while the rope is still on its
    // way, and opposite ones cancel.
    desPos += ko::Vector3(0, 0, isIn ? -1.0f : 1.0f) * distance;
    if (isGaming) PlaySound(ko::sounds::kThud, 0.4f);  // every haul of the rope is heard
    EventCenter::Broadcast(isIn ? eGaneEvent_Mode4TugWarEnter : eGaneEvent_Mode4TugWarOut);
}

// Gives -1 both for an unknown id and for a player who joined without getting a seat.
int TugWarStageManager::SeatOf(const PlayerInfo& info) const {
    for (auto [id, seat] : seatsById_)
        if (id == info.id) return seat;
    return -1;
}

// Picks the player's own seat at random within half the lobby, so it need not be the front one. A
// lobby of 30 gives a bound of 15, and the max with 1 keeps that bound above zero for tiny
// lobbies.
int TugWarStageManager::TakeMySeat() {
    int players = FakePlayerManager::Instance ? FakePlayerManager::Instance->MaxPlayerCount() : kSeatCount;
    int s = rand.Next(0, std::max(1, players / 2));
    if (s >= kSeatCount) s = 0;
    const int points = static_cast<int>(myTeamPosTrans.size());
    if (points == 0) return -1;
    // Walk to the next free seat, wrapping after the last seat point; a full ring keeps the
    // last seat tried.
    for (int tries = 0; tries < points && myTeamPosHas[static_cast<size_t>(s)]; ++tries) {
        s = s + 1;
        // With 15 seat points, the seat after 14 is 0.
        if (s >= points || s >= kSeatCount) s = 0;
    }
    myTeamPosHas[static_cast<size_t>(s)] = true;
    return s;
}

// Hands out seats from the front. The cursor belongs to the caller and lives on between joins,
// stepping over seats already taken: if the player sits in seat 2, the teammates get 0, 1, 3 and
// so on. Once the seats run out it returns -1, and the caller leaves the character unplaced.
int TugWarStageManager::TakeNextSeat(std::vector<ko::Ref<ko::Transform>>& seats,
                                     std::array<bool, kSeatCount>& taken, int& next) {
    while (next < kSeatCount && taken[static_cast<size_t>(next)]) ++next;
    if (next >= kSeatCount || next >= static_cast<int>(seats.size()) || !seats[static_cast<size_t>(next)])
        return -1;
    taken[static_cast<size_t>(next)] = true;
    return next;
}

void TugWarStageManager::OnNewPlayerJoined(PlayerInfo* pInfo) {
    if (!pInfo) return;
    ko::GameObject* character =
        ko::Resources::Instantiate(pInfo->isMine ? kPlayerTemplate : kFakePlayerTemplate);
    if (!character) return;
    character->name = ko::Format("Character_{0}_{1}", pInfo->id, pInfo->nickName);

    int seat = -1;
    ko::Transform* seatPoint = nullptr;
    if (pInfo->isMine) {
        seat = TakeMySeat();
        if (seat >= 0) seatPoint = myTeamPosTrans[static_cast<size_t>(seat)].get();
    } else if (pInfo->team == PlayerTeam::One) {
        seat = TakeNextSeat(myTeamPosTrans, myTeamPosHas, nextMyTeamSeatID);
        if (seat >= 0) seatPoint = myTeamPosTrans[static_cast<size_t>(seat)].get();
    } else if (pInfo->team == PlayerTeam::Two) {
        seat = TakeNextSeat(anotherTeamPosTrans, anotherTeamPosHas, nextAnotherTeamSeatID);
        if (seat >= 0) seatPoint = anotherTeamPosTrans[static_cast<size_t>(seat)].get();
    }
    // Recorded even when the seat is -1, so each character that was created has an entry.
    seatsById_.emplace_back(pInfo->id, seat);
    if (seatPoint) {
        character->transform().SetPosition(seatPoint->position());
        character->transform().SetRotation(seatPoint->rotation());
    }
    auto* logic = character->GetComponentInChildren<TugWarCharacterLogic>();
    if (logic && logic->animator && seat >= 0) {
        // Odd and even seats hold with different hands, so neighbours alternate along the rope.
        logic->animator->Play(seat % 2 == 1 ? "RightHold" : "LeftHold");
        logic->animator->speed = 0;  // frozen in the holding pose until the start
    }
    // Done after the character is placed at its seat. Being a child of the rope is what makes it
    // travel with each haul, and what lets OnStageComplete find it later.
    if (lineTrans) character->transform().SetParent(lineTrans.get(), true);
    if (pInfo->isMine)
        if (auto* rig = ko::GameObject::FindObjectOfType<TugWarCameraRig>())
            rig->focus = &character->transform();
    if (logic) {
        logic->playerInfo = pInfo;
        logic->gameMode = FakePlayerManager::Instance ? FakePlayerManager::Instance->mode : GameMode::TugWar;
    }

    if (PlayerHud* bar =
            scene_kit::AttachNameBar(character->transform(), hudOffset, pInfo->nickName, pInfo->isMine))
        hud = bar;
}

void TugWarStageManager::StartGame() {
    PlaySound(ko::sounds::kWhistle, 0.8f);
}

void TugWarStageManager::TimeOver() {
    // A rope pulled over or a fall may have decided the match already; the time-out must not
    // decide it again.
    if (!isGaming) return;
    isGaming = false;
    bool won = lineTrans ? lineTrans->position().z <= kCentreTolerance : true;
    DecideMatch(won, OutcomeCause::TimeUp);
}

// Judges the rope's position first and moves it after, so a rope that crosses the distance in this
// frame is noticed in the next. Once the match is decided, the same walk goes to resultPos at
// resultSpeed.
void TugWarStageManager::Update() {
    if (!lineTrans) return;
    if (isGaming) {
        float z = lineTrans->position().z;
        if (z <= -victoryDistance) {
            isGaming = false;
            DecideMatch(true, OutcomeCause::Finished);
        } else if (z >= victoryDistance) {
            isGaming = false;
            DecideMatch(false, OutcomeCause::PulledOver);
        }
    }
    ko::Vector3 target = isGaming ? desPos : resultPos;
    float moveSpeed = isGaming ? speed : resultSpeed;
    ko::Vector3 at = lineTrans->position();
    float d = (target - at).magnitude();
    if (d > 0) {
        // Turns a constant speed into a share of the remaining way: at speed 2, a 0.02 s frame and
        // 0.5 to go, t is 0.04 / 0.5 = 0.08. The cap at 1 lands the rope on the target instead of
        // beyond it, and the test above keeps d from being a zero divisor.
        float t = std::min(1.0f, ko::Time::deltaTime() * moveSpeed / d);
        lineTrans->SetPosition(ko::Vector3::Lerp(at, target, t));
    }
}

void TugWarStageManager::OnStageComplete(bool isSuccess) {
    resultPos = {0, 0, isSuccess ? -kResultZ : kResultZ};
    isGaming = false;  // whoever decided, the pull is over
    if (GameUIController::Instance) {
        // Only the player's own name over the falls: a dozen tumbling names would be noise.
        GameUIController::Instance->SetHudDistance(0);
    }
    if (ko::Camera* camera = ko::Camera::main()) {
        // Taken off its parent before the tweens start, so that a moving parent does not pull
        // against them.
        camera->transform().SetParent(nullptr, true);
        if (ko::Transform* view = (isSuccess ? cameraWinPoint : cameraLossPoint).get()) {
            ko::tween::Move(camera->transform(), view->position(), kResultViewSeconds)
                .SetEase(ko::Ease::OutQuad);
            ko::tween::Rotate(camera->transform(), view->eulerAngles(), kResultViewSeconds)
                .SetEase(ko::Ease::OutQuad);
        }
    }
    // The winners let go and cheer as the rope runs their way.
    if (!lineTrans) return;
    // The player pulls for team One, so success means that team won.
    PlayerTeam winners = isSuccess ? PlayerTeam::One : PlayerTeam::Two;
    for (auto* logic : lineTrans->gameObject().GetComponentsInChildren<TugWarCharacterLogic>()) {
        if (!logic->playerInfo || logic->playerInfo->team != winners || !logic->animator) continue;
        // A puller may still be frozen at 0 or hauling at the player's faster pace, and the cheer
        // has to play at normal speed.
        logic->animator->speed = 1;
        logic->animator->CrossFade("Victory", 0.25f);
    }
}
