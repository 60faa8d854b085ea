/*
 * Judges strokes by casting a ray down the needle's axis and reading the tag of what it hits. A
 * finger down lowers the needle, and each moving gesture sorts the hit into a draw state, which
 * then drives the haptics, the sounds and the error distance. The touched node names and the error
 * distance are kept in CandyLogic, and a coroutine started by the StageStart event reads them
 * every 0.1 seconds and broadcasts the result. Update moves the needle separately, towards a
 * target height that the finger handlers set.
 */
#include "modes/candy/candy_stage_logic.h"

#include <cmath>

#include "core/event_center.h"
#include "core/game_util.h"
#include "modes/candy/candy_logic.h"
#include "modes/candy/candy_sounds.h"
#include "modes/candy/candy_stage_manager.h"
#include "modes/candy/draw_line_manager.h"
#include "platform/input/input_system.h"
#include "platform/render/mesh_renderer.h"
#include "services/haptics/vibrate_controller.h"
#include "ui/game_ui_controller.h"

using ko::SetShown;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// Has to stay well under the 0.0042 between needleDrawY and needleShockY, or Update would take
// both ends of the tremble for the same height.
constexpr float kAtHeight = 1e-4f;  // the needle counts as at a height this close to it

// None is not an error, so a tip over a surface with some other tag spends no error distance.
bool IsErrorState(DrawLineState s) {
    return s == DrawLineState::CandyBase || s == DrawLineState::CandyCenter;
}

void PlaySound(const ko::Ref<ko::AudioSource>& source, std::string_view clip, float volume = 1.0f) {
    if (source) source->PlayOneShot(candy_sounds::Get(clip), volume);
}

}  // namespace

void CandyStageLogic::Awake() {
    instance = this;
    _camera = ko::Camera::main();
    EventCenter::AddListener(EGameEvent::StageComplete, this, &CandyStageLogic::OnStageComplete);
    EventCenter::AddListener(EGameEvent::StageStart, this, &CandyStageLogic::OnStageStart);
    EventCenter::AddListener(EGameEvent::InitRotatePoint, this, &CandyStageLogic::HidePen);
    // When the ray misses, the rings stay as the scene set them.
    ko::RaycastHit hit;
    if (CastJudgingRay(hit)) ShowRings(false, false, false);
}

void CandyStageLogic::OnDestroy() {
    // Another judge may have taken the slot since, and clearing it blindly would cut that one off.
    if (instance == this) instance = nullptr;
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &CandyStageLogic::OnStageComplete);
    EventCenter::RemoveListener(EGameEvent::StageStart, this, &CandyStageLogic::OnStageStart);
    EventCenter::RemoveListener(EGameEvent::InitRotatePoint, this, &CandyStageLogic::HidePen);
}

// The handlers capture this component, so the tokens are kept for OnDisable to disconnect them.
void CandyStageLogic::OnEnable() {
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    downToken_ = input.onFingerDown.Connect([this](const ko::Finger& f) { OnFingerDown(f); });
    upToken_ = input.onFingerUp.Connect([this](const ko::Finger& f) { OnFingerUp(f); });
    gestureToken_ = input.onGesture.Connect([this](const ko::Gesture& g) { OnGesture(g); });
}

void CandyStageLogic::OnDisable() {
    // At shutdown the engine may be gone before its components, and the input system with it.
    if (!ko::Engine::Exists()) return;
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    input.onFingerDown.Disconnect(downToken_);
    input.onFingerUp.Disconnect(upToken_);
    input.onGesture.Disconnect(gestureToken_);
}

bool CandyStageLogic::Gaming() const {
    return CandyStageManager::instance && CandyStageManager::instance->isGaming;
}

// A missing needle point counts as a miss. The ray runs against the point's up axis, so tilting
// the point shifts the spot that is judged.
bool CandyStageLogic::CastJudgingRay(ko::RaycastHit& hit) const {
    if (!needlePoint) return false;
    ko::Transform& tip = needlePoint->transform();
    return ko::Physics::Raycast(tip.position(), -tip.up(), hit, kJudgeDistance);
}

void CandyStageLogic::ShowRings(bool white, bool green, bool red) {
    SetShown(whiteTipCircle, white);
    SetShown(greenTipCircle, green);
    SetShown(redTipCircle, red);
}

void CandyStageLogic::SetDrawLineState(DrawLineState value) {
    if (value == drawLineState_) return;
    // Moving between CandyBase and CandyCenter is not a new entry, so it gives no second warning
    // here; UpdateVibrate repeats the warning while the error lasts.
    if (IsErrorState(value) && !IsErrorState(drawLineState_)) {
        if (VibrateController::instance) VibrateController::instance->ContinuousVibrate(0.5f, 3);
        PlaySound(audioSource, candy_sounds::kWarn, 0.8f);
    }
    drawLineState_ = value;
}

void CandyStageLogic::CheckTip() {
    ko::RaycastHit hit;
    if (CastJudgingRay(hit)) ShowRings(true, false, false);
}

void CandyStageLogic::HidePen() {
    SetShown(needle, false);
    SetShown(tipCircles, false);
    SetShown(lineObj, false);
}

// Runs from CandyStageManager::ClearStage before a stage loads. The candy reference is emptied
// after the destruction, so a second call finds nothing to destroy.
void CandyStageLogic::ClearState() {
    if (CandyLogic::Instance) CandyLogic::Instance->UnInitialize();
    if (candy) {
        ko::GameObject::DestroyImmediate(*candy);
        candy = nullptr;
    }
    if (DrawLineManager::Instance) DrawLineManager::Instance->ClearDrawLines();
}

void CandyStageLogic::GenerateStage(int lv) {
    if (backGround) {
        if (auto* r = backGround->GetComponent<ko::MeshRenderer>(); r && r->material) {
            // Each channel is a whole number of hundredths: a draw of 37 gives 0.37.
            float red = static_cast<float>(GameUtil::random.Next(0, 100)) / 100.0f;
            float green = static_cast<float>(GameUtil::random.Next(0, 100)) / 100.0f;
            float blue = static_cast<float>(GameUtil::random.Next(0, 100)) / 100.0f;
            r->material = r->material->Clone();  // this match's colour, not the shared one's
            r->material->color = ko::Color(red, green, blue, 1.0f);
            std::string texture = "Texture/" + std::to_string(ko::Random::Range(1, 13));
            // If the texture does not load, the clone keeps the one it came with.
            if (auto tex = ko::Resources::Load<ko::Texture>(texture)) r->material->mainTexture = tex;
        }
    }
    ko::ObjectTemplate candyTemplate = ko::Resources::Template("Prefab/Candy" + std::to_string(lv));
    if (!candyTemplate || !circleBackground) return;
    ko::GameObject* obj = candyTemplate.Instantiate();
    if (!obj) return;
    obj->transform().SetPosition(circleBackground->transform().position());
    obj->transform().SetRotation(ko::Quaternion::identity());
    candy = obj;
}

// Tests the win before the loss, so a check that finds both met counts as a win. gameState leaves
// GameRunning before the broadcast, so later ticks return at the top and the result is not sent
// twice.
bool CandyStageLogic::IsStageComplete() {
    CandyLogic* model = CandyLogic::Instance;
    if (!model || gameState != GameState::GameRunning) return false;
    // The cast drops the fraction: with 10 nodes and a scale of 0.85, for example, 8.5 becomes 8
    // touched nodes.
    int needed = static_cast<int>(static_cast<float>(model->allPathNodeNames.size()) * GameUtil::FinishScale);
    if (static_cast<int>(model->touchPathNodeNames.size()) >= needed) {
        gameState = GameState::GameOver;
        EventCenter::Broadcast(EGameEvent::CandySetResult, true, ko::Vector3::zero());
        return true;
    }
    if (model->errorDistance >= static_cast<float>(GameUtil::MaxErrrorDistance)) {
        gameState = GameState::GameOver;
        // A failure carries the line manager's last point, or the origin when there is no line
        // manager.
        ko::Vector3 at =
            DrawLineManager::Instance ? DrawLineManager::Instance->lastPostion : ko::Vector3::zero();
        EventCenter::Broadcast(EGameEvent::CandySetResult, false, at);
        return true;
    }
    return false;
}

// The loop has no end of its own; OnStageComplete stops it. Ticks between the result and that
// event do nothing, as gameState is no longer GameRunning.
ko::Routine CandyStageLogic::StageCompleteCheck() {
    while (true) {
        co_await ko::WaitForSeconds{0.1f};
        IsStageComplete();
    }
}

void CandyStageLogic::OnStageStart(int /*lv*/) {
    checking = true;
    // Without this, a second start with no completion in between would leave two loops running.
    StopCoroutine(checkRoutine_);
    checkRoutine_ = StartCoroutine(StageCompleteCheck());
}

void CandyStageLogic::OnStageComplete(bool /*isSuccess*/) {
    StopCoroutine(checkRoutine_);
    checkRoutine_ = {};
    checking = false;
}

void CandyStageLogic::Update() {
    if (needle) {
        ko::Transform& t = needle->transform();
        ko::Vector3 p = t.position();
        float dt = ko::Time::deltaTime();
        // Counts the time spent at drawing height; half a second of it starts the tremble.
        // OnFingerUp clears both the timer and the flag, so each press waits anew.
        if (!needleShock && std::fabs(p.y - needleDrawY) < kAtHeight) {
            shockWaitTimer += dt;
            if (shockWaitTimer >= 0.5f) {
                shockWaitTimer = 0;
                needleShock = true;
            }
        }
        if (needleShock) {
            if (std::fabs(p.y - needleDestY) < kAtHeight) {
                // On reaching one end the target swaps to the other. At 0.04 per second the 0.0042
                // between them takes about a tenth of a second each way.
                if (std::fabs(needleDestY - needleDrawY) < kAtHeight)
                    needleDestY = needleShockY;
                else if (std::fabs(needleDestY - needleShockY) < kAtHeight)
                    needleDestY = needleDrawY;
            }
            p.y = ko::mathf::MoveTowards(p.y, needleDestY, dt * needleShockSpeed);
        } else {
            // Halves the remaining gap each frame: coming down from 1.3 to 1.2168 it goes 0.0832,
            // 0.0416, 0.0208, and after ten frames it is under kAtHeight, which lets the tremble
            // timer run.
            p.y = ko::mathf::LerpUnclamped(p.y, needleDestY, 0.5f);
        }
        t.SetPosition(p);
        // The rings follow the needle in x and z but keep a fixed height, so they do not tremble
        // with it.
        ko::Vector3 ring{p.x, kTipRingY, p.z};
        for (const auto* r : {&whiteTipCircle, &greenTipCircle, &redTipCircle})
            if (*r) (*r)->transform().SetPosition(ring);
    }
}

void CandyStageLogic::OnFingerDown(const ko::Finger& /*finger*/) {
    if (DrawLineManager::Instance) DrawLineManager::Instance->GetMouseButtonDown();
    if (Gaming()) {
        ko::RaycastHit hit;
        if (CastJudgingRay(hit)) {
            const std::string& tag = hit.tag();
            if (tag == "PathNode" || tag == "CandyGap")
                ShowRings(false, true, false);
            else
                ShowRings(false, false, true);
        } else {
            ShowRings(false, false, false);
        }
    }
    // Set outside the Gaming test, so a press lowers the needle even when no ring is judged.
    needleDestY = needleDrawY;
}

// Judges one frame of dragging. The order matters: the hit sets the draw state first, then the
// feedback and the error distance read it.
void CandyStageLogic::OnGesture(const ko::Gesture& gesture) {
    if (gameState != GameState::GameRunning) return;
    NeedleParticleSystemTimer += ko::Time::deltaTime();
    ko::Vector2 delta = gesture.meanScreenDelta;
    // A resting finger refreshes the rings but leaves the draw state, the stroke and the feedback
    // alone.
    if (delta == ko::Vector2()) {
        if (!gesture.fingers.empty() && Gaming()) {
            ko::RaycastHit hit;
            if (CastJudgingRay(hit)) {
                const std::string& tag = hit.tag();
                bool right = tag == "PathNode" || tag == "CandyGap";
                ShowRings(false, right, !right);
            } else {
                ShowRings(false, false, false);
            }
        }
    } else if (Gaming()) {
        ko::RaycastHit hit;
        if (CastJudgingRay(hit)) {
            const std::string& tag = hit.tag();
            // Cleared for a surface with none of the four tags, so no line point is added there.
            bool stroke = true;
            if (tag == "PathNode") {
                ShowRings(false, true, false);
                DoCorrectHitLogic(hit);
            } else if (tag == "CandyGap") {
                ShowRings(false, true, false);
                DoCorrectHitGapLogic();
            } else if (tag == "CandyCenter") {
                ShowRings(false, false, true);
                DoErrorHitCenterLogic();
            } else if (tag == "CandyBase") {
                ShowRings(false, false, true);
                DoErrorHitBaseLogic();
            } else {
                ShowRings(false, false, true);
                DoNothingHitLogic();
                stroke = false;
            }
            if (stroke && DrawLineManager::Instance) DrawLineManager::Instance->GetMouseButton(hit.point);
        } else {
            ShowRings(false, false, false);
        }
        UpdateVibrate();
    }
    AddErrorDistance(delta);
}

// Going back to None makes the next press on an error surface warn afresh. The white ring shows if
// there is something under the tip.
void CandyStageLogic::OnFingerUp(const ko::Finger& /*finger*/) {
    SetDrawLineState(DrawLineState::None);
    if (Gaming()) {
        ko::RaycastHit hit;
        ShowRings(CastJudgingRay(hit), false, false);
    }
    needleShock = false;
    shockWaitTimer = 0;
    needleDestY = needleStartY;
}

// Records each node name once, however often the tip crosses it, and broadcasts just for a new
// one. IsStageComplete compares the length of this list with the node count, so duplicates would
// finish the candy early.
void CandyStageLogic::DoCorrectHitLogic(const ko::RaycastHit& hit) {
    SetDrawLineState(DrawLineState::CandyPathNode);
    CandyLogic* model = CandyLogic::Instance;
    if (!model || !hit.gameObject()) return;
    const std::string& name = hit.gameObject()->name;
    for (const std::string& touched : model->touchPathNodeNames)
        if (touched == name) return;
    model->touchPathNodeNames.push_back(name);
    EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
}

void CandyStageLogic::DoCorrectHitGapLogic() {
    SetDrawLineState(DrawLineState::CandyGap);
}

void CandyStageLogic::DoErrorHitCenterLogic() {
    SetDrawLineState(DrawLineState::CandyCenter);
}

void CandyStageLogic::DoErrorHitBaseLogic() {
    SetDrawLineState(DrawLineState::CandyBase);
}

void CandyStageLogic::DoNothingHitLogic() {
    SetDrawLineState(DrawLineState::None);
}

// Runs on moving frames while the game is on and keeps two clocks: one spaces out the dust and the
// scratch, the other repeats the error warning. The dust appears on right and wrong surfaces
// alike, the scratch just on right ones.
void CandyStageLogic::UpdateVibrate() {
    if (NeedleParticleSystemTimer >= GameUtil::NeedleEffectInterval) {
        NeedleParticleSystemTimer = 0;
        if (needleParticleSystem) {
            needleParticleSystem->transform().SetPosition(
                needle ? needle->transform().position() : needleParticleSystem->transform().position());
            needleParticleSystem->Emit(8);
        }
        if (drawLineState_ == DrawLineState::CandyGap || drawLineState_ == DrawLineState::CandyPathNode) {
            if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::SoftImpact);
            PlaySound(audioSource, candy_sounds::kScratch, 0.5f);
        }
    }
    // SetDrawLineState gives the first warning on entry; this repeats it after every further half
    // second of movement. Leaving the error state resets the count.
    if (IsErrorState(drawLineState_)) {
        NotHitTimer += ko::Time::deltaTime();
        if (NotHitTimer >= 0.5f) {
            NotHitTimer = 0;
            if (VibrateController::instance) VibrateController::instance->ContinuousVibrate(0.5f, 3);
            PlaySound(audioSource, candy_sounds::kWarn, 0.8f);
        }
    } else {
        NotHitTimer = 0;
    }
}

// Charges half the screen distance dragged while in an error state: a move of (30, 40) has length
// 50 and adds 25. IsStageComplete compares the sum with the limit.
void CandyStageLogic::AddErrorDistance(ko::Vector2 delataVector2) {
    if (!IsErrorState(drawLineState_) || !CandyLogic::Instance || delataVector2 == ko::Vector2()) return;
    CandyLogic::Instance->errorDistance += delataVector2.magnitude() * 0.5f;
}
