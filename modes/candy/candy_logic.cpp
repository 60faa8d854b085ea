/*
 * Turns the groove around the candy's shape into path nodes and reports tracing as the share of
 * them touched. Start scans the outline with rays, then adds the breaking component, places the
 * needle and sets the stage running; the needle's place comes out of the scan, so that order
 * matters. The list of touched names is only read and cleared here, and is filled from outside.
 * Other code reaches the current candy through the static Instance, which is set in Awake.
 */
#include "modes/candy/candy_logic.h"

#include <cstdio>

#include "core/event_center.h"
#include "core/game_util.h"
#include "modes/candy/candy_broken.h"
#include "modes/candy/candy_stage_logic.h"
#include "platform/physics/physics.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

constexpr float kNodeOverlap = 0.006f;  // a crossing this close to a node adds none

// The name is the node's position to three decimals, so (0.05, 1.204, -0.0312) gives
// "0.050,1.204,-0.031". The same string goes into allPathNodeNames, so a node's name must not
// change afterwards.
std::string NodeName(ko::Vector3 m) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f,%.3f,%.3f", static_cast<double>(m.x), static_cast<double>(m.y),
                  static_cast<double>(m.z));
    return buf;
}

}  // namespace

void CandyLogic::Awake() {
    Instance = this;
    EventCenter::AddListener(EGameEvent::CandySetResult, this, &CandyLogic::SetResult);
}

void CandyLogic::OnDestroy() {
    EventCenter::RemoveListener(EGameEvent::CandySetResult, this, &CandyLogic::SetResult);
    UnInitialize();
    // Another candy may have taken Instance over in the meantime, and its entry must survive this
    // one's end.
    if (Instance == this) Instance = nullptr;
}

void CandyLogic::Start() {
    Initialize();
}

// With FinishScale at 0.9, 45 of 100 nodes touched give 0.7 * 45 / 90 = 0.35, and all 100 give
// about 0.78. Success pins the value to 0.7, so the breaking share starts from a fixed base. The
// empty check avoids a division by zero before the scan.
float CandyLogic::Progress() const {
    if (isSuccess) return 0.7f;
    if (allPathNodeNames.empty()) return 0.0f;
    return 0.7f * static_cast<float>(touchPathNodeNames.size()) /
           (GameUtil::FinishScale * static_cast<float>(allPathNodeNames.size()));
}

float CandyLogic::AllProgress() const {
    float p = Progress();
    if (candyBroken) p += candyBroken->GetProcess();
    return p;
}

// A failure changes nothing here, and success is never taken back, not even by UnInitialize.
void CandyLogic::SetResult(bool success, ko::Vector3 /*pos*/) {
    if (success) isSuccess = true;
}

void CandyLogic::Initialize() {
    ShootRay360();
    candyBroken = &gameObject().AddComponent<CandyBroken>();
    if (CandyStageLogic::instance && CandyStageLogic::instance->needle)
        CandyStageLogic::instance->needle->transform().SetPosition(firstPostion);
    if (CandyStageLogic::instance) CandyStageLogic::instance->gameState = GameState::GameRunning;
}

void CandyLogic::ShootRay360() {
    ko::Vector3 origin = candyCenterPoint ? candyCenterPoint->transform().position() : transform().position();
    for (int d = 0; d < 360; d += 2) {
        ko::Vector3 direction =
            ko::Quaternion::AngleAxis(static_cast<float>(d), ko::Vector3::up()) * ko::Vector3::forward();
        ShootRayRecursive(origin, direction, d);
    }
}

void CandyLogic::ShootRayRecursive(ko::Vector3 origin, ko::Vector3 direction, int d) {
    const uint32_t outline = ko::LayerMask::GetMask("CandyBase", "CandyCenter");
    const float length = static_cast<float>(GameUtil::CandyWidth);
    // A loop rather than the recursion: every further crossing of the same ray, one step past
    // the last wall it met.
    for (int guard = 0; guard < 64; ++guard) {
        ko::RaycastHit first;
        if (!ko::Physics::Raycast(origin, direction, first, length, outline)) return;
        ko::RaycastHit second;
        if (!ko::Physics::Raycast(first.point, -direction, second, length, outline)) return;
        ko::Vector3 m = (first.point + second.point) * 0.5f;
        // The ray at 180 degrees points along -z. If it crosses the groove more than once, the
        // outermost crossing wins, because each one overwrites the last.
        if (d == 180) firstPostion = {m.x, CandyStageLogic::needleStartY, m.z};
        if (ko::Physics::OverlapSphere(m, kNodeOverlap, ko::LayerMask::GetMask("PathNode")).empty()) {
            ko::GameObject* node =
                pathNode.Instantiate(pathNodeParent ? &pathNodeParent->transform() : nullptr);
            if (node) {
                node->transform().SetPosition(m);
                node->transform().SetRotation(ko::Quaternion::identity());
                // Turns the node's x axis across the groove, along the wall's normal flattened to
                // the horizontal. A normal with no horizontal part cannot be normalized, so the
                // node then keeps the identity rotation.
                ko::Vector3 right = second.normal;
                right.y = 0;
                if (right.sqrMagnitude() > 1e-12f)
                    node->transform().SetRotation(
                        ko::Quaternion::FromToRotation(ko::Vector3::right(), right.normalized()));
                node->name = NodeName(m);
                allPathNodeNames.push_back(node->name);
                pathNodeLogics.emplace_back(node);
            }
        }
        origin = first.point + direction * (0.2f * GameUtil::CandyScale);
    }
}

// Nodes are destroyed at once, so a later scan's overlap test cannot find old ones and skip its
// own. The null check covers nodes that are already gone.
void CandyLogic::UnInitialize() {
    for (auto& node : pathNodeLogics)
        if (node) ko::GameObject::DestroyImmediate(*node);
    pathNodeLogics.clear();
    allPathNodeNames.clear();
    touchPathNodeNames.clear();
    firstPostion = ko::Vector3::zero();
    errorDistance = 0;
}
