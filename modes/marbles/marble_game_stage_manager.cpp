/*
 * Runs the match from the camera move at the start to the last shot. Each shot empties curMarble,
 * which blocks further shots until a reload fills it; the last one starts the closing check
 * instead.
 */
#include "modes/marbles/marble_game_stage_manager.h"

#include "core/event_center.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

MarbleGameStageManager::MarbleGameStageManager() {
    marbleCount = MaxMarbleCount;
    marbleCountInSlot = MaxMarbleCount;
    marbleRespawnPoint = {-4.5f, 1.0f, 0.0f};
}

void MarbleGameStageManager::Awake() {
    CCStageManager::Awake();
    instance = this;
}

void MarbleGameStageManager::OnDestroy() {
    CCStageManager::OnDestroy();
    // A newer stage may already have taken the pointer, so only its own is cleared.
    if (instance == this) instance = nullptr;
}

MarbleShooterLogic& MarbleGameStageManager::AttachPlayerLogic(ko::GameObject& character) {
    auto& logic = character.AddComponent<MarbleGamePlayerLogic>();
    playerLogic = &logic;
    return logic;
}

void MarbleGameStageManager::OnGameStart() {
    CCStageManager::OnGameStart();
    // The camera's callback runs later, so it checks this reference in case the stage is gone by
    // then.
    ko::Ref<MarbleGameStageManager> self(this);
    MoveCamera(cameraGameStartPoint, kViewSeconds, [self] {
        if (self) self->DoGameStartProcess();
    });
}

void MarbleGameStageManager::ShootMarble(float power, float angle2D) {
    if (!curMarble || decided()) return;
    EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMarbleUI);
    ko::GameObject& marble = *curMarble;
    Launch(marble, power, angle2D);
    curMarble = nullptr;
    --marbleCount;
    if (marbleCount <= 0) {
        StartDelayWinChk();
    } else {
        Invoke("LoadNewMarble", kReloadSeconds, [this] { LoadNewMarble(); });
    }
}

bool MarbleGameStageManager::NothingMoreToCome() const {
    // A marble lying still in the hole is still adding time toward a win, so rest alone does not
    // end the match.
    return FieldAtRest() && !(centerHole && centerHole->Holding());
}
