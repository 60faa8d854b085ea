/*
 * Sets up the field and turns join events into characters. Awake registers the instance,
 * subscribes and fills the tracer pool; Start then sets the join simulator going, so the listeners
 * are already in place. Every arrival is spawned, turned down the field and handed its record and
 * the course length. Eliminated puppets come back through the static instance to ask for a tracer,
 * which is borrowed from the pool by its inUse flag.
 */
#include "modes/red_light/cross_road_stage_manager.h"

#include "core/event_center.h"
#include "match/fake_player_manager.h"
#include "modes/red_light/ai_logic_puppet.h"
#include "modes/red_light/player_logic.h"
#include "modes/scene_kit/name_bar.h"
#include "platform/physics/collider.h"
#include "platform/tween/tweens.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {
// Tracers aim at the body, not the feet.
constexpr float kChestHeight = 1.0f;
}  // namespace

void CrossRoadStageManager::Awake() {
    instance = this;
    EventCenter::AddListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                             &CrossRoadStageManager::OnNewPlayerJoined);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &CrossRoadStageManager::StartGame);
    EventCenter::AddListener(EGameEvent::eGameEvent_TimeOver, this, &CrossRoadStageManager::OnTimeOver);
    respawnArea = gameObject().GetComponentInChildren<RespawnArea>(true);
    playerObjs.clear();
    bulletLinePool.clear();
    for (int i = 0; i < kPoolSize; ++i) AddBulletLine();
}

void CrossRoadStageManager::Start() {
    if (FakePlayerManager::Instance) FakePlayerManager::Instance->RunPlayerJoinSimultor(1.0f);
}

void CrossRoadStageManager::OnDestroy() {
    // Cleared only if it still points here, so a manager that has since taken over stays
    // registered.
    if (instance == this) instance = nullptr;
    EventCenter::RemoveListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                                &CrossRoadStageManager::OnNewPlayerJoined);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &CrossRoadStageManager::StartGame);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_TimeOver, this, &CrossRoadStageManager::OnTimeOver);
    bulletLinePool.clear();
}

// Returns null when the template yields no object or the object has no BulletLineLogic, so callers
// must check.
BulletLineLogic* CrossRoadStageManager::AddBulletLine() {
    ko::GameObject* obj = bulletLineTemplate.Instantiate();
    BulletLineLogic* line = obj ? obj->GetComponent<BulletLineLogic>() : nullptr;
    if (line) bulletLinePool.emplace_back(line);
    return line;
}

// Marks the line as taken before returning it, so two shots in one frame get different lines. When
// all are busy the pool grows: a 21st simultaneous shot adds a line that stays for reuse.
BulletLineLogic* CrossRoadStageManager::GetBulletLine() {
    for (auto& line : bulletLinePool) {
        if (line && !line->inUse) {
            line->inUse = true;
            return line.get();
        }
    }
    BulletLineLogic* line = AddBulletLine();
    if (line) line->inUse = true;
    return line;
}

void CrossRoadStageManager::ShowBulletLine(ko::GameObject& target) {
    BulletLineLogic* line = GetBulletLine();
    if (!line) return;
    if (guns.empty()) {
        // The line was already marked as taken, so each early exit has to give it back or the pool
        // would lose it for good.
        line->inUse = false;
        return;
    }
    // The upper bound is exclusive: three guns give an index from 0 to 2. The empty list has to be
    // ruled out before this.
    auto& gun = guns[static_cast<size_t>(ko::Random::Range(0, static_cast<int>(guns.size())))];
    if (!gun) {
        line->inUse = false;
        return;
    }
    line->Show(target.transform().position() + ko::Vector3(0, kChestHeight, 0), gun->position());
}

void CrossRoadStageManager::OnNewPlayerJoined(PlayerInfo* pInfo) {
    if (!pInfo) return;
    ko::GameObject* character =
        ko::Resources::Instantiate(pInfo->isMine ? kCharacterTemplate : kPuppetTemplate);
    if (!character) return;
    character->transform().SetPosition(respawnArea ? respawnArea->GetRandomRespawnPoint()
                                                   : transform().position());
    character->transform().SetRotation(ko::Quaternion::identity());
    character->name = ko::Format("Character_{0}_{1}", pInfo->id, pInfo->nickName);
    // With an unrotated manager this ends at a yaw of 90 degrees, the heading the red light camera
    // uses to look along +x.
    ko::tween::Rotate(character->transform(), transform().eulerAngles() + ko::Vector3(0, 90, 0), 0.2f);
    playerObjs.emplace_back(character);

    float distance = 0;
    // Only x counts, matching the gap the puppet measures in Tick. A start at -10 and an end at 20
    // give 30; if either line is missing the distance stays 0.
    if (startLineTrans && endLineTrans)
        distance = endLineTrans->transform().position().x - startLineTrans->transform().position().x;
    if (pInfo->isMine) {
        // The local character gets its logic added here, while a puppet's template already carries
        // AILogicPuppet, possibly on an inactive child, hence the search with true.
        auto& logic = character->AddComponent<PlayerLogic>();
        logic.playerInfo = pInfo;
        logic.gameMode =
            FakePlayerManager::Instance ? FakePlayerManager::Instance->mode : GameMode::CrossRoad;
        logic.endlineTrans = endLineTrans;
        logic.distanceFromStartToEnd = distance;
    } else if (auto* puppet = character->GetComponentInChildren<AILogicPuppet>(true)) {
        puppet->playerInfo = pInfo;
        puppet->endlineTrans = endLineTrans;
        puppet->distanceFromStartToEnd = distance;
    }

    if (PlayerHud* bar =
            scene_kit::AttachNameBar(character->transform(), hudOffset, pInfo->nickName, pInfo->isMine))
        hud = bar;
}

// Switches off only the collider. The object stays, because its position is still needed to work
// out the distance for anyone who joins later.
void CrossRoadStageManager::StartGame() {
    if (!startLineTrans) return;
    if (auto* box = startLineTrans->GetComponent<ko::BoxCollider>()) box->SetEnabled(false);
}
