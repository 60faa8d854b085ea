/*
 * Runs the guard as a loop of tweens and delayed calls. DoMove walks one leg and schedules
 * OnCheckEyes, which halts the walk, turns and extends the sight; WaitDoMove then draws it in and
 * leads back to DoMove. The StartGame event sets the loop going, and stopped_ keeps it from being
 * taken up again.
 */
#include "modes/secret_message/seccret_message_npc.h"

#include "core/event_center.h"
#include "platform/engine/random.h"
#include "platform/tween/tweens.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

constexpr float kTurnSeconds = 0.2f;
constexpr float kReachSeconds = 0.2f;
constexpr float kLookSeconds = 0.5f;
const ko::Vector3 kSightScale{100, 100, 100};

}  // namespace

void SeccretMessageNpc::Start() {
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &SeccretMessageNpc::StartGame);
    listening_ = true;
}

void SeccretMessageNpc::OnDestroy() {
    if (listening_)
        EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &SeccretMessageNpc::StartGame);
}

void SeccretMessageNpc::StartGame() {
    DoMove();
}

void SeccretMessageNpc::DoMove() {
    if (stopped_) return;
    ko::Transform* goal = Path[static_cast<size_t>(index)].get();
    if (!goal) return;
    Invoke("OnCheckEyes", static_cast<float>(ko::Random::Range(1, 5)), [this] { OnCheckEyes(); });
    if (animator) animator->SetBool("Walk", true);
    isWalk = true;
    turn_ = ko::tween::Rotate(transform(), goal->eulerAngles(), kTurnSeconds).SetEase(ko::Ease::Linear);
    // Timing by distance keeps the pace the same wherever a walk resumes: 4 units at speed 8 take
    // 0.5 s.
    float seconds = ko::Vector3::Distance(transform().position(), goal->position()) / speed;
    ko::Ref<SeccretMessageNpc> self(this);
    tween =
        ko::tween::Move(transform(), goal->position(), seconds).SetEase(ko::Ease::Linear).OnComplete([self] {
            if (!self) return;
            self->tween = {};
            // The index flips between 0 and 1 on arrival, so a walk cut short by a look resumes
            // toward the same point.
            self->index = 1 - self->index;
            self->DoMove();
        });
}

void SeccretMessageNpc::OnCheckEyes() {
    if (stopped_) return;
    // A leg that ended before its look came can leave that call pending beside the new leg's own;
    // clearing them by name keeps one stop to one look.
    CancelInvoke("OnCheckEyes");
    looking_ = true;
    if (eyesNode) eyesNode->SetActive(true);
    if (animator) animator->SetBool("Walk", false);
    isWalk = false;
    tween.Kill();
    ko::Ref<SeccretMessageNpc> self(this);
    turn_ =
        ko::tween::Rotate(transform(), {0, 0, 0}, kTurnSeconds).SetEase(ko::Ease::Linear).OnComplete([self] {
            if (!self || self->stopped_) return;
            if (ko::GameObject* eyes = self->eyesNode.get()) {
                // Full width and height but no depth, so the tween grows the sight along z alone,
                // outward from the guard.
                eyes->transform().SetLocalScale({100, 100, 0});
                self->eyes_ =
                    ko::tween::Scale(eyes->transform(), kSightScale, kReachSeconds).SetEase(ko::Ease::Linear);
            }
            // Counted from the start of the reach: 0.2 s extending, then 0.3 s fully out.
            self->Invoke("WaitDoMove", kLookSeconds, [s = self.get()] { s->WaitDoMove(); });
        });
}

void SeccretMessageNpc::WaitDoMove() {
    if (eyesNode)
        eyes_ = ko::tween::Scale(eyesNode->transform(), ko::Vector3::zero(), kReachSeconds)
                    .SetEase(ko::Ease::Linear);
    // looking_ falls only after the sight is back in, so a whole look lasts about 0.2 + 0.5 + 0.2
    // = 0.9 s.
    Invoke("DoMove", kReachSeconds, [this] {
        looking_ = false;
        DoMove();
    });
}

// Leaves turn_ and eyes_ running; stopped_ is up to the callers.
void SeccretMessageNpc::StopEverything() {
    tween.Kill();
    CancelInvoke("OnCheckEyes");
    CancelInvoke("DoMove");
    CancelInvoke("WaitDoMove");
    if (animator) animator->SetBool("Walk", false);
    isWalk = false;
}

void SeccretMessageNpc::OnTimeOver() {
    StopEverything();
    // A turn under way would otherwise reach out and walk on: it stands still from now.
    turn_.Kill();
    stopped_ = true;
}

// A turn still under way may finish, but its callback sees stopped_ and does not extend the sight.
void SeccretMessageNpc::NpcOnFire() {
    StopEverything();
    stopped_ = true;
    if (animator) animator->SetBool("Fire", true);
}

void SeccretMessageNpc::OnTurn() {
    if (animator) animator->SetTrigger("Turn");
}
