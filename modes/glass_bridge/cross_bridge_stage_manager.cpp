/*
 * Runs the match's stage from the event bus. Awake subscribes, Start has the bridge generated and
 * then sets the simulated joins going, and each join event turns a PlayerInfo into a character
 * with a name bar. The start event sends out the bridge's flash and hands the HUD's tip to a
 * coroutine that hides it and shows it again later. OnDestroy mirrors Awake step by step, so a
 * listener or physics setting added in one must be undone in the other.
 */
#include "modes/glass_bridge/cross_bridge_stage_manager.h"

#include "core/event_center.h"
#include "match/fake_player_manager.h"
#include "modes/glass_bridge/ai_logic_cross_bridge.h"
#include "modes/glass_bridge/bridge_item.h"
#include "modes/glass_bridge/character_layer.h"
#include "modes/glass_bridge/cross_bridge_player_logic.h"
#include "modes/glass_bridge/cross_bridge_stage_logic.h"
#include "modes/glass_bridge/glass_bridge_events.h"
#include "modes/glass_bridge/glass_bridge_parts.h"
#include "modes/scene_kit/name_bar.h"
#include "platform/physics/physics.h"
#include "platform/tween/tweens.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {
// Half-ranges around platformStartPos for the simulated jumpers: x runs -3 to 3 and z runs 5 to 8,
// which keeps a figure of radius 0.32 behind the platform's front edge at 8.8.
constexpr float kSpreadX = 3.0f;
constexpr float kSpreadZ = 1.5f;
// The whole flash, from the first row to the last one going dark.
constexpr float kFlashSeconds = BridgeItem::kFirstFlashDelay +
                                BridgeItem::kFlashStep * (glass_bridge_content::kRows - 1) +
                                BridgeItem::kFlashLength;
constexpr float kTipSeconds = 3.0f;
// The HUD's own tip closes 3 s after the start and shrinks away in 0.4 s; the tip comes back
// once that has run (cancelling it would reorder the engine's delayed calls and the match).
constexpr float kHudTipGone = 3.5f;
// More rows or a slower flash can outlast the tip's pause; the build then stops here instead of
// letting the tip cover lit panels.
static_assert(kFlashSeconds < kHudTipGone);
}  // namespace

void CrossBridgeStageManager::Awake() {
    instance = this;
    EventCenter::AddListener(EGameEvent::StageComplete, this, &CrossBridgeStageManager::OnStageComplete);
    EventCenter::AddListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                             &CrossBridgeStageManager::OnNewPlayerJoined);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &CrossBridgeStageManager::StartGame);
    EventCenter::AddListener(EGameEvent::eGameEvent_TimeOver, this, &CrossBridgeStageManager::TimeOver);
    // Characters share one layer, and ignoring that layer against itself lets them pass through
    // each other, so a crowded platform pushes nobody about.
    int layer = CharacterLayer();
    ko::Physics::IgnoreLayerCollision(layer, layer, true);
}

void CrossBridgeStageManager::OnDestroy() {
    // Clears the pointer only while it still names this object, so a manager that woke later keeps
    // its own.
    if (instance == this) instance = nullptr;
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &CrossBridgeStageManager::OnStageComplete);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                                &CrossBridgeStageManager::OnNewPlayerJoined);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &CrossBridgeStageManager::StartGame);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_TimeOver, this, &CrossBridgeStageManager::TimeOver);
    // The layer rule is set through a static physics call and does not end with this component, so
    // it is put back by hand.
    int layer = CharacterLayer();
    ko::Physics::IgnoreLayerCollision(layer, layer, false);
}

void CrossBridgeStageManager::Start() {
    // The panels are requested before the first participant, and the join listener is already in
    // place from Awake.
    if (CrossBridgeStageLogic::instance) CrossBridgeStageLogic::instance->GenerateBridge();
    if (FakePlayerManager::Instance) FakePlayerManager::Instance->RunPlayerJoinSimultor(1.0f);
}

void CrossBridgeStageManager::OnNewPlayerJoined(PlayerInfo* pInfo) {
    if (!pInfo) return;
    GameMode mode = FakePlayerManager::Instance ? FakePlayerManager::Instance->mode : GameMode::CrossBridge;
    ko::GameObject* character = nullptr;
    if (pInfo->isMine) {
        character = ko::Resources::Instantiate(kCharacterTemplate);
        if (!character) return;
        character->transform().SetPosition(platformStartPos);
        character->transform().SetLocalEulerAngles(ko::Vector3::zero());
        localPlayer = character;
        // The jump rules are added here rather than in the template, because red light fills the
        // same template path with its own runner.
        auto& logic = character->AddComponent<CrossBridgePlayerLogic>();
        logic.playerInfo = pInfo;
        logic.gameMode = mode;
    } else {
        character = ko::Resources::Instantiate(kJumperTemplate);
        if (!character) return;
        // The height offset stays 0, so everyone starts at the deck's own height of 10.2.
        ko::Vector3 spread{ko::Random::Range(-kSpreadX, kSpreadX), 0, ko::Random::Range(-kSpreadZ, kSpreadZ)};
        character->transform().SetPosition(platformStartPos + spread);
        character->transform().SetLocalEulerAngles(ko::Vector3::zero());
        // The simulated jumper's logic comes with its template, so it is only looked up and filled
        // in.
        if (auto* jumper = character->GetComponent<CrossBridgeAI::AILogicCrossBridge>()) {
            jumper->playerInfo = pInfo;
            jumper->gameMode = mode;
            jumper->animator = character->GetComponentInChildren<ko::Animator>(true);
        }
    }

    // Each new bar replaces the last one in hud, which therefore refers to the latest arrival that
    // got a bar.
    if (PlayerHud* bar =
            scene_kit::AttachNameBar(character->transform(), hudOffset, pInfo->nickName, pInfo->isMine))
        hud = bar;
}

void CrossBridgeStageManager::StartGame() {
    // With the flash switched off, the HUD's tip is left to its own timing as well.
    if (!isBridgeLight) return;
    EventCenter::Broadcast(eGameEvent_BridgeLight);
    StartCoroutine(TipAfterTheFlash());
}

// The start's tip would stand over the middle rows while they flash: it waits for the flash
// and the HUD's own close.
ko::Routine CrossBridgeStageManager::TipAfterTheFlash() {
    co_await ko::WaitForSeconds{0};  // the HUD's own start has put the tip up by now
    ko::Ref<GameUIController> ui(GameUIController::Instance);
    if (!ui || !ui->modeTipsNode) co_return;
    ko::Ref<ko::GameObject> tip = ui->modeTipsNode;
    tip->SetActive(false);
    co_await ko::WaitForSeconds{kHudTipGone};
    // The HUD or the tip may have gone during the wait, and a finished match must not get its tip
    // back.
    if (!ui || !tip || ui->endGame) co_return;
    // The HUD's close has shrunk the tip, so the scale is set afresh before it is shown and grows
    // to full size.
    tip->transform().SetLocalScale({0.6f, 0.6f, 1});
    tip->SetActive(true);
    ko::tween::Scale(tip->transform(), ko::Vector3::one(), 0.25f).SetEase(ko::Ease::OutQuad);
    co_await ko::WaitForSeconds{kTipSeconds};
    // About 6.5 s after the start: 3.5 s hidden and 3 s shown.
    if (tip) tip->SetActive(false);
}
