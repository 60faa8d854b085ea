/*
 * Runs the marble wall's rules: the enemy's throw sets a distance along x, and a player's marble
 * wins by lying beyond it when checked. The opening is a chain of timed steps, from the throw
 * animation through the enemy's roll to the camera move, after which the player's first marble is
 * loaded. From then on each shot starts a WinCheck, which either decides the match or loads the
 * next marble. The last shot also starts the base's delayed loss.
 */
#include "modes/marble_wall/marble_wall_stage_manager.h"

#include <cmath>

#include "core/event_center.h"
#include "match/match_outcome.h"
#include "modes/marble_kit/marble_panel.h"
#include "modes/marble_kit/marble_props.h"
#include "platform/engine/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/tween/tweens.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

MarbleWallStageManager::MarbleWallStageManager() {
    marbleCount = MaxMarbleCount;
    marbleCountInSlot = MaxMarbleCount;
    marbleRespawnPoint = {0.1f, 2.5f, 0.0f};
}

void MarbleWallStageManager::Awake() {
    CCStageManager::Awake();
    instance = this;
    if (bestLine) bestLine->SetActive(false);
}

void MarbleWallStageManager::OnDestroy() {
    CCStageManager::OnDestroy();
    // Clears the pointer only if it is still this stage's, so another stage that has registered
    // since keeps its place.
    if (instance == this) instance = nullptr;
}

MarbleShooterLogic& MarbleWallStageManager::AttachPlayerLogic(ko::GameObject& character) {
    auto& logic = character.AddComponent<MarbleWallPlayerLogic>();
    playerLogic = &logic;
    // The player waits out the enemy's throw with a marble in hand.
    if (ko::Transform* arm = character.transform().Find("Root/Body/ArmR")) {
        ko::GameObject& held = ko::GameObject::Create("HeldMarble", arm);
        held.transform().SetLocalPosition({0, -0.56f, 0.05f});
        ko::AddMeshRenderer(held, ko::primitives::Sphere(marble_props::kMarbleRadius * 1.2f, 14, 10),
                            marble_props::MarbleMaterial(0));
    }
    return logic;
}

void MarbleWallStageManager::OnGameStart() {
    CCStageManager::OnGameStart();
    ShowSwipeHint(false);  // the HUD put it up with the start; the enemy throws first
    DoEnemyMarbleShoot();
}

void MarbleWallStageManager::OnStageComplete(bool isWin) {
    // The viewpoint is placed before the base handles the result, and stays put once the match is
    // decided.
    if (!decided()) FrameTheResult();
    MarbleStageBase::OnStageComplete(isWin);
}

void MarbleWallStageManager::ShowSwipeHint(bool shown) {
    if (MarblePanel* panel = CurrentMarblePanel()) panel->ShowSwipeHint(shown);
}

void MarbleWallStageManager::FrameTheResult() {
    if (!cameraVictroyShowPoint || !enemyMarble) return;
    ko::Vector3 theirs = enemyMarble->transform().position();
    // With no shot marble to show, both ends coincide and the view centres on the enemy's marble.
    ko::Vector3 mine = theirs;
    bool any = false;
    for (const auto& marble : shotMarbles()) {
        if (!marble) continue;
        ko::Vector3 p = marble->transform().position();
        if (!any || p.x > mine.x) mine = p;
        any = true;
    }
    ko::Vector3 mid = (theirs + mine) * 0.5f;
    mid.y = 0;
    // Behind and above the pair, pitched a little lower than the line to it: the marbles come
    // out in the upper half, the panels keep the lower third.
    ko::Vector3 eye = mid + ko::Vector3{-3.4f, 3.0f, -1.6f};
    ko::Vector3 to = mid - eye;
    float level = std::sqrt(to.x * to.x + to.z * to.z);
    cameraVictroyShowPoint->SetPosition(eye);
    // The eye's offset is fixed, so the angles are too: about 38.6 degrees down to the midpoint
    // plus 9 gives a pitch of 47.6, with a yaw of 64.8.
    cameraVictroyShowPoint->SetEulerAngles(
        {std::atan2(-to.y, level) * ko::kRad2Deg + 9.0f, std::atan2(to.x, to.z) * ko::kRad2Deg, 0});
}

void MarbleWallStageManager::DoEnemyMarbleShoot() {
    if (enemyLogic) enemyLogic->DoAnimation(enemyLogic->AnimationKey_Throw, true);
    // The marble appears only after the wind-up, so it leaves during the throw animation.
    Invoke("ThrowEnemyMarble", kThrowWindUp, [this] { ThrowEnemyMarble(); });
}

void MarbleWallStageManager::ThrowEnemyMarble() {
    ko::GameObject* marble = marbleTemplate.Instantiate();
    if (marble) {
        enemyMarble = marble;
        marble->name = "EnemyMarble";
        if (enemyMarbleMaterial)
            if (auto* look = marble->GetComponent<ko::MeshRenderer>()) look->material = enemyMarbleMaterial;
        marble->transform().SetPosition(kEnemyThrowPoint);
        // Not counted as shot, which keeps it out of shotMarbles and so out of the player's best,
        // the result framing and the bot's learning. With maxForce at 20 the impulse is 8 to 9.4.
        Launch(*marble, ko::Random::Range(0.4f, 0.47f), 0, false);
    }
    // Scheduled even if no marble was made, so the opening still reaches the player's turn.
    Invoke("MoveCamereNStartProcess", kEnemyRollSeconds, [this] { MoveCamereNStartProcess(); });
}

void MarbleWallStageManager::MoveCamereNStartProcess() {
    if (enemyMarble) SetBestLinePos(enemyMarble->transform().position(), false);
    if (playerLogic) playerLogic->DoAnimation(playerLogic->AnimationKey_Crouch, true);
    // The enemy steps back off the lane to watch, out of the shooter's view.
    if (enemyLogic) {
        enemyLogic->DoAnimation(enemyLogic->AnimationKey_Idle, true);
        ko::tween::Move(enemyLogic->transform(), enemyAsidePoint, kViewSeconds * 1.5f);
    }
    // The callback runs after the camera move, when the stage may be gone, so it holds a Ref and
    // checks it.
    ko::Ref<MarbleWallStageManager> self(this);
    MoveCamera(cameraGameStartPoint, kViewSeconds, [self] {
        if (!self) return;
        self->DoGameStartProcess();
        self->ShowSwipeHint(self->shotMarbles().empty() && !self->decided());
    });
}

void MarbleWallStageManager::SetBestLinePos(ko::Vector3 newPos, bool isMine) {
    if (!bestLine) return;
    bestLine->SetActive(true);
    ko::Transform& t = bestLine->transform();
    ko::Vector3 at = t.position();
    // Only x follows the marble; the line keeps its own height and stays centred across the lane.
    t.SetPosition({newPos.x, at.y, at.z});
    size_t which = isMine ? 1 : 0;
    if (which < bestLineMats.size())
        if (auto* look = bestLine->GetComponent<ko::MeshRenderer>()) look->material = bestLineMats[which];
}

void MarbleWallStageManager::ShootMarble(float power, float angle2D) {
    if (!curMarble || decided()) return;
    EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMarbleUI);
    // Kept in a local because curMarble is cleared below while WinCheck still needs this marble.
    ko::Ref<ko::GameObject> marble = curMarble;
    Launch(*marble, power, angle2D);
    // Lowered before WinCheck reads it: after the last shot it is 0, so no further marble is
    // loaded and the delayed loss takes over.
    --marbleCount;
    StartCoroutine(WinCheck(marble));
    curMarble = nullptr;
    if (marbleCount <= 0) StartDelayWinChk();
}

ko::Routine MarbleWallStageManager::WinCheck(ko::Ref<ko::GameObject> preMarble) {
    co_await ko::WaitForSeconds{kCheckSeconds};
    // The match may have been decided during the wait, and then neither a second result nor a new
    // marble may follow.
    if (decided()) co_return;
    if (preMarble && enemyMarble &&
        preMarble->transform().position().x > enemyMarble->transform().position().x) {
        // The comparison is strict: with the enemy at x 5.2, a marble at 5.3 wins and one at
        // exactly 5.2 does not. The line moves to the winning marble before the result is
        // declared.
        SetBestLinePos(preMarble->transform().position(), true);
        DecideMatch(true, OutcomeCause::Finished);
    } else if (marbleCount > 0) {
        LoadNewMarble();
    }
}
