/*
 * Sets the stage up and populates it in response to events. Start has the bridge generated and
 * then launches the simulated joining, and each join event arrives in OnNewPlayerJoined with that
 * participant's PlayerInfo. There the isMine flag chooses between a character that is given its
 * player logic in code and a template that brings its own simulated jumper. The start event is
 * turned into the panel flash.
 */
#include "modes/glass_bridge/cross_bridge_stage_manager.h"

#include "core/event_center.h"
#include "match/fake_player_manager.h"
#include "modes/glass_bridge/ai_logic_cross_bridge.h"
#include "modes/glass_bridge/character_layer.h"
#include "modes/glass_bridge/cross_bridge_player_logic.h"
#include "modes/glass_bridge/cross_bridge_stage_logic.h"
#include "modes/scene_kit/name_bar.h"
#include "platform/physics/physics.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {
// Half-widths of the area where simulated jumpers appear: around the default start point, x runs
// from -3 to 3 and z from 5 to 8.
constexpr float kSpreadX = 3.0f;
constexpr float kSpreadZ = 1.5f;
}  // namespace

void CrossBridgeStageManager::Awake() {
    instance = this;
    EventCenter::AddListener(EGameEvent::StageComplete, this, &CrossBridgeStageManager::OnStageComplete);
    EventCenter::AddListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                             &CrossBridgeStageManager::OnNewPlayerJoined);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &CrossBridgeStageManager::StartGame);
    EventCenter::AddListener(EGameEvent::eGameEvent_TimeOver, this, &CrossBridgeStageManager::TimeOver);
    int layer = CharacterLayer();
    // Characters share one layer and pass through one another, so a crowd on the platform or two
    // jumpers on one panel do not push each other off.
    ko::Physics::IgnoreLayerCollision(layer, layer, true);
}

void CrossBridgeStageManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &CrossBridgeStageManager::OnStageComplete);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                                &CrossBridgeStageManager::OnNewPlayerJoined);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &CrossBridgeStageManager::StartGame);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_TimeOver, this, &CrossBridgeStageManager::TimeOver);
    int layer = CharacterLayer();
    // The layer rule belongs to the physics system, not to this object, so it is switched back on
    // for whatever scene comes next.
    ko::Physics::IgnoreLayerCollision(layer, layer, false);
}

void CrossBridgeStageManager::Start() {
    // Done in Start because CrossBridgeStageLogic registers its instance in its own Awake. The
    // bridge comes before the joins, so panels exist by the time characters arrive.
    if (CrossBridgeStageLogic::instance) CrossBridgeStageLogic::instance->GenerateBridge();
    if (FakePlayerManager::Instance) FakePlayerManager::Instance->RunPlayerJoinSimultor(1.0f);
}

void CrossBridgeStageManager::OnNewPlayerJoined(PlayerInfo* pInfo) {
    if (!pInfo) return;
    // Without a player manager the mode falls back to this stage's own.
    GameMode mode = FakePlayerManager::Instance ? FakePlayerManager::Instance->mode : GameMode::CrossBridge;
    ko::GameObject* character = nullptr;
    if (pInfo->isMine) {
        character = ko::Resources::Instantiate(kCharacterTemplate);
        if (!character) return;
        // The local player stands exactly on the start point, while the others are scattered
        // around it.
        character->transform().SetPosition(platformStartPos);
        character->transform().SetLocalEulerAngles(ko::Vector3::zero());
        localPlayer = character;
        auto& logic = character->AddComponent<CrossBridgePlayerLogic>();
        // Must be set before the component's Start, whose match check stops immediately without a
        // PlayerInfo.
        logic.playerInfo = pInfo;
        logic.gameMode = mode;
    } else {
        character = ko::Resources::Instantiate(kJumperTemplate);
        if (!character) return;
        ko::Vector3 spread{ko::Random::Range(-kSpreadX, kSpreadX), 0, ko::Random::Range(-kSpreadZ, kSpreadZ)};
        character->transform().SetPosition(platformStartPos + spread);
        character->transform().SetLocalEulerAngles(ko::Vector3::zero());
        // The template carries this component already, so it is looked up rather than added; if it
        // is absent, the character still stands there with a name bar.
        if (auto* jumper = character->GetComponent<CrossBridgeAI::AILogicCrossBridge>()) {
            jumper->playerInfo = pInfo;
            jumper->gameMode = mode;
            // The true argument extends the search to inactive children.
            jumper->animator = character->GetComponentInChildren<ko::Animator>(true);
        }
    }

    // Shared by both branches; isMine is passed on so that the local player's bar can be told
    // apart.
    if (PlayerHud* bar =
            scene_kit::AttachNameBar(character->transform(), hudOffset, pInfo->nickName, pInfo->isMine))
        hud = bar;
}

void CrossBridgeStageManager::StartGame() {
    // With the static flag off, the match starts without showing which panels hold.
    if (isBridgeLight) EventCenter::Broadcast(EGameEvent::eGameEvent_BridgeLight);
}
