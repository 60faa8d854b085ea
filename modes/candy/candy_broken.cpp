/*
 * Shows what becomes of the candy after CandySetResult and settles the match. A failure cuts both
 * models into cells, pushes apart a piece of each where the needle was, and loses after a pause. A
 * success cuts the body into wedges and enters a loop: HandTake slides out the piece at index and
 * asks for the gauge, TakeProcessOver receives the result, advances index and calls HandTake again
 * until the pieces run out. Fragments must exist before HandTake or Crack reads them, and the Move
 * routines share moveTime as one clock.
 */
#include "modes/candy/candy_broken.h"

#include <limits>

#include "core/event_center.h"
#include "match/match_outcome.h"
#include "modes/candy/candy_logic.h"
#include "modes/candy/candy_sounds.h"
#include "modes/candy/candy_stage_logic.h"
#include "modes/candy/fixed_follow_camera.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/tween/tweens.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// How far the pieces at the crack move apart. A fifth of a unit would throw them off a candy
// a quarter of a unit across; this opens a crack you can see.
constexpr float kPush = 0.03f;
constexpr float kNearest = 10.0f;
const ko::Vector3 kCameraAfterTracing{0, 2.15f, 0.18f};

// Hides the part without deactivating it, because the same object also carries the MeshShatter
// through which the fragments are reached.
void SwitchOff(const ko::Ref<ko::GameObject>& part) {
    if (!part) return;
    if (auto* r = part->GetComponent<ko::MeshRenderer>()) r->SetEnabled(false);
    // The whole part stops answering rays too: its pieces stand in for it now.
    for (auto* c : part->GetComponents<ko::Collider>()) c->SetEnabled(false);
}

FixedFollowCamera* FollowCameraOf(ko::Camera* camera) {
    return camera ? camera->GetComponent<FixedFollowCamera>() : nullptr;
}

}  // namespace

void CandyBroken::Awake() {
    EventCenter::AddListener(EGameEvent::TakeProcessOver, this, &CandyBroken::TakeProcessOver);
    EventCenter::AddListener(EGameEvent::CandySetResult, this, &CandyBroken::SetResult);
    // SetResult turns the follow camera off after a success, so a new candy turns it on again.
    if (auto* follow = FollowCameraOf(ko::Camera::main())) follow->SetEnabled(true);
    moveTime = 0;
}

// SetResult calls this itself if the result comes before mCandyLogic is known. Shatter components
// already found are kept, so a second run adds none.
void CandyBroken::Start() {
    mCandyLogic = GetComponent<CandyLogic>();
    if (!mCandyLogic) return;
    if (mCandyLogic->modelBase && !baseModelBroken) {
        baseModelBroken = mCandyLogic->modelBase->GetComponent<ko::MeshShatter>();
        if (!baseModelBroken) baseModelBroken = &mCandyLogic->modelBase->AddComponent<ko::MeshShatter>();
    }
    if (mCandyLogic->modelCenter && !centerModelBroken) {
        centerModelBroken = mCandyLogic->modelCenter->GetComponent<ko::MeshShatter>();
        if (!centerModelBroken)
            centerModelBroken = &mCandyLogic->modelCenter->AddComponent<ko::MeshShatter>();
    }
}

void CandyBroken::OnDestroy() {
    EventCenter::RemoveListener(EGameEvent::TakeProcessOver, this, &CandyBroken::TakeProcessOver);
    EventCenter::RemoveListener(EGameEvent::CandySetResult, this, &CandyBroken::SetResult);
    if (baseModelBroken) baseModelBroken->DeleteFragments();
    if (centerModelBroken) centerModelBroken->DeleteFragments();
}

float CandyBroken::GetProcess() const {
    if (!baseModelBroken) return 0;
    int pieces = baseModelBroken->fragmentCount();
    if (pieces < 1) return 0;
    // With 5 pieces and 2 taken this gives 0.12; with all taken, 0.3. The check above also avoids
    // dividing by zero.
    return 0.3f * static_cast<float>(index) / static_cast<float>(pieces);
}

// Chooses how each model will be cut; the cutting itself waits for Fragment. The body of a
// finished candy gets radial wedges, which can be drawn outwards one at a time. The centre gets
// its cells set in either case, but Crack alone cuts it.
void CandyBroken::Init(bool isSuccess) {
    int n = ko::Random::Range(4, 7);
    for (auto* shatter : {baseModelBroken.get(), centerModelBroken.get()}) {
        if (!shatter) continue;
        shatter->settings.fragments.interiorColor = ko::Color::Hex(0xFFE3A8);
        if (isSuccess && shatter == baseModelBroken.get())
            shatter->SetRadial(n, 0, 0.01f, 0.0f, 0.4f, ko::Vector3::up());
        else
            shatter->SetVoronoi(n, 0.0f);
    }
}

void CandyBroken::PlaySound(std::string_view clip) {
    if (CandyStageLogic::instance && CandyStageLogic::instance->audioSource)
        CandyStageLogic::instance->audioSource->PlayOneShot(candy_sounds::Get(clip));
}

void CandyBroken::SetResult(bool isSuccess, ko::Vector3 pos) {
    // The first result stands; a second one would cut the candy again and start another ending.
    if (isOver) return;
    isOver = true;
    if (!mCandyLogic) Start();
    Init(isSuccess);
    if (baseModelBroken) {
        baseModelBroken->Fragment(true);
        if (mCandyLogic) SwitchOff(mCandyLogic->modelBase);
    }
    if (isSuccess) {
        PlaySound(candy_sounds::kSnap);
        HandTake();
        if (ko::Camera* camera = ko::Camera::main()) {
            moveTime = 0;
            if (auto* follow = FollowCameraOf(camera)) follow->SetEnabled(false);
            // When HandTake has just started a Move too, both add to moveTime, so each gets about
            // half of the one second. At speed 2.0 that is 2.0 × 0.5, about one whole offset for
            // the camera.
            StartCoroutine(
                Move(&camera->transform(), 2.0f, kCameraAfterTracing - camera->transform().position()));
        }
        return;
    }
    Crack(pos);
    Invoke("DelayShowFail", 1.5f, [] { DecideMatch(false, OutcomeCause::CandyBroke); });
}

void CandyBroken::Crack(ko::Vector3 pos) {
    PlaySound(candy_sounds::kCrack);
    if (centerModelBroken) {
        centerModelBroken->Fragment(true);
        if (mCandyLogic) SwitchOff(mCandyLogic->modelCenter);
    }
    const int debris = ko::LayerMask::NameToLayer("CandyDebris");
    std::vector<ko::GameObject*> body =
        baseModelBroken ? baseModelBroken->fragments() : std::vector<ko::GameObject*>{};
    std::vector<ko::GameObject*> inner =
        centerModelBroken ? centerModelBroken->fragments() : std::vector<ko::GameObject*>{};
    for (auto* list : {&body, &inner}) {
        for (ko::GameObject* piece : *list) {
            // The ray below is masked to CandyDebris, so it can find a piece only if the piece has
            // this layer and a collider.
            if (debris >= 0) piece->layer = debris;
            auto* collider = piece->GetComponent<ko::MeshCollider>();
            if (!collider) {
                collider = &piece->AddComponent<ko::MeshCollider>();
                if (auto* filter = piece->GetComponent<ko::MeshFilter>(); filter && filter->mesh)
                    collider->SetConvexPoints(filter->mesh->positions);
            }
            collider->convex = true;
        }
    }
    // Sugar dust where it gives way.
    if (CandyStageLogic::instance && CandyStageLogic::instance->needleParticleSystem) {
        auto& dust = *CandyStageLogic::instance->needleParticleSystem;
        dust.transform().SetPosition(pos);
        dust.Emit(24);
    }
    // The ray starts 20 above the spot and is 50 long, so it searches down to 30 below it. On a
    // miss the candy stays cracked with no piece pushed.
    if (!ko::Physics::Raycast(pos + ko::Vector3(0, 20, 0), ko::Vector3::down(), hit, 50.0f,
                              ko::LayerMask::GetMask("CandyDebris"), ko::QueryTriggerInteraction::Ignore))
        return;
    ko::GameObject* struck = hit.gameObject();
    auto contains = [](const std::vector<ko::GameObject*>& list, const ko::GameObject* obj) {
        return std::find(list.begin(), list.end(), obj) != list.end();
    };
    const std::vector<ko::GameObject*>* other = nullptr;
    if (contains(body, struck))
        other = &inner;
    else if (contains(inner, struck))
        other = &body;
    else
        return;
    // Push moves the piece over 0.18 s, so its transform will not yet show where it ends up. The
    // same sum is done here, so that distances are measured from the end position.
    ko::Vector3 moved = struck->transform().position();
    Push(*struck);
    if (mCandyLogic && mCandyLogic->candyCenterPoint) {
        ko::Vector3 centre = mCandyLogic->candyCenterPoint->transform().position();
        moved = moved + (moved - centre).normalized() * kPush;
    }
    if (other->empty()) return;
    ko::GameObject* nearest = other->front();
    float best = std::numeric_limits<float>::max();
    for (ko::GameObject* piece : *other) {
        float d = ko::Vector3::Distance(piece->transform().position(), moved);
        // The front piece stands in if none lies within kNearest. On equal distances the later
        // piece wins: 0.04, 0.02, 0.02 picks the third.
        if (d <= kNearest && d <= best) {
            best = d;
            nearest = piece;
        }
    }
    Push(*nearest);
}

void CandyBroken::Push(ko::GameObject& piece) {
    ko::Vector3 centre = mCandyLogic && mCandyLogic->candyCenterPoint
                             ? mCandyLogic->candyCenterPoint->transform().position()
                             : transform().position();
    ko::Transform& t = piece.transform();
    ko::Vector3 to = t.position() + (t.position() - centre).normalized() * kPush;
    // The crack opens in a blink rather than a jump.
    ko::tween::Move(t, to, 0.18f).SetEase(ko::Ease::OutQuad);
    ko::Vector3 turn{static_cast<float>(ko::Random::Range(-5, 5)),
                     static_cast<float>(ko::Random::Range(-5, 5)), 0};
    t.SetLocalRotation(t.localRotation() * ko::Quaternion::Euler(turn));
}

void CandyBroken::HandTake() {
    moveTime = 0;
    std::vector<ko::GameObject*> pieces =
        baseModelBroken ? baseModelBroken->fragments() : std::vector<ko::GameObject*>{};
    ko::Vector3 centre = mCandyLogic && mCandyLogic->candyCenterPoint
                             ? mCandyLogic->candyCenterPoint->transform().position()
                             : transform().position();
    if (index < static_cast<int>(pieces.size())) {
        ko::Transform& piece = pieces[static_cast<size_t>(index)]->transform();
        ko::Vector3 out = piece.position() - centre;
        out.y = 0;
        StartCoroutine(Move(&piece, 2.0f, out.normalized()));
        // A Move running alone lasts one second, so the gauge is called up as the piece comes to
        // rest. The gauge's result comes back through TakeProcessOver.
        Invoke("InitTakeProcess", 1.0f, [] { EventCenter::Broadcast(EGameEvent::InitRotatePoint); });
        return;
    }
    // No pieces are left: the shape rises by 0.05 × 2.0, or 0.1 units, when this Move runs alone,
    // and the win follows at 1.5 s.
    if (mCandyLogic && mCandyLogic->modelCenter)
        StartCoroutine(Move(&mCandyLogic->modelCenter->transform(), 2.0f, ko::Vector3(0, 0.05f, 0)));
    Invoke("DelayShowSuccess", 1.5f, [] { DecideMatch(true, OutcomeCause::Finished); });
}

void CandyBroken::TakeProcessOver(bool result) {
    if (!result) {
        PlaySound(candy_sounds::kCrack);
        DecideMatch(false, OutcomeCause::CandyBroke);
        return;
    }
    std::vector<ko::GameObject*> pieces =
        baseModelBroken ? baseModelBroken->fragments() : std::vector<ko::GameObject*>{};
    if (index < static_cast<int>(pieces.size())) {
        ko::GameObject& piece = *pieces[static_cast<size_t>(index)];
        if (!piece.GetComponent<ko::Rigidbody>()) piece.AddComponent<ko::Rigidbody>();
        StartCoroutine(HideLater(&piece, 3.0f));
    }
    PlaySound(candy_sounds::kSnap);
    // Advanced before both calls below: HandTake must find the next piece, and a listener that
    // reads GetProcess must get the new share.
    ++index;
    HandTake();
    EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
}

ko::Routine CandyBroken::Move(ko::Ref<ko::Transform> target, float speed, ko::Vector3 direction) {
    while (true) {
        if (moveTime > 1.0f || !target) co_return;
        float previous = moveTime;
        moveTime += ko::Time::deltaTime();
        // The last step is cut so that the time adds up to one second: from 0.99 with a 0.02 s
        // frame it is 0.01. The distance then does not depend on the frame rate.
        float step = moveTime > 1.0f ? 1.0f - previous : ko::Time::deltaTime();
        target->Translate(direction * (speed * step));
        co_await ko::NextFrame{};
    }
}

ko::Routine CandyBroken::HideLater(ko::Ref<ko::GameObject> piece, float seconds) {
    co_await ko::WaitForSeconds{seconds};
    // The piece may have been destroyed during the wait, so the reference is tested again.
    if (piece) piece->SetActive(false);
}
