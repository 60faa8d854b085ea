/*
 * Plays the candy mode by injecting finger events and queued taps. Update picks the stage of play
 * each frame from the stage manager and the judge: choosing a candy, tracing, or stopping the
 * gauge. Tracing plans a tour of the path nodes once, then works as a feedback loop: it reads the
 * needle's place on the screen, moves the finger by a small delta towards the next waypoint and
 * looks again in the next frame. pressing_ pairs finger downs with ups, so leaving the tracing
 * goes through Release.
 */
#include "modes/candy/autoplay_candy.h"

#include <cmath>
#include <limits>

#include "modes/candy/candy_logic.h"
#include "modes/candy/candy_stage_logic.h"
#include "modes/candy/candy_stage_manager.h"
#include "modes/candy/point_rotate.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_testing.h"

namespace {

ko::InputSystem& Input() {
    return ko::Engine::Current().GetSystem<ko::InputSystem>();
}

ko::Vector2 ToScreen(ko::Vector3 world) {
    ko::Vector3 s = Input().WorldToScreen(world);
    return {s.x, s.y};
}

constexpr float kReached = 1.6f;   // pixels from a waypoint that count as on it
constexpr float kEdgeMargin = 60;  // a finger this close to the edge lets go and grips again

}  // namespace

CandyAutoplay& CandyAutoplay::Attach() {
    if (auto* bot = ko::GameObject::FindObjectOfType<CandyAutoplay>(true)) return *bot;
    return ko::GameObject::Create("CandyAutoplay").AddComponent<CandyAutoplay>();
}

void CandyAutoplay::Update() {
    CandyStageManager* stage = CandyStageManager::instance;
    CandyStageLogic* judge = CandyStageLogic::instance;
    if (!stage || !judge) {
        Release();
        return;
    }
    if (stage->chooseCandy) {
        Choose();
        return;
    }
    bool needleUp = judge->needle && judge->needle->activeInHierarchy();
    if (judge->gameState == GameState::GameRunning && needleUp) {
        Trace();
        return;
    }
    Release();
    StopGauge();
}

// Waits 0.7 s from the first frame of the choice, then taps; if the choice is still open 0.5 s
// later, it taps again.
void CandyAutoplay::Choose() {
    double now = ko::Time::timeAsDouble();
    if (chooseSeenAt_ < 0) chooseSeenAt_ = now;
    if (now - chooseSeenAt_ < 0.7) return;  // a look over the four before picking one
    if (lastChoiceTap_ >= 0 && now - lastChoiceTap_ < 0.5) return;
    CandyStageManager* stage = CandyStageManager::instance;
    const ko::Ref<ko::Transform> curtains[4] = {stage->curtanTrans1, stage->curtanTrans2, stage->curtanTrans3,
                                                stage->curtanTrans4};
    int first = random_.Next(0, 4);
    for (int k = 0; k < 4; ++k) {
        // Starts at a random curtain and wraps round, so a first of 2 tries 2, 3, 0, 1; missing
        // curtains and those under UI are passed over.
        const auto& curtain = curtains[(first + k) % 4];
        if (!curtain) continue;
        ko::Vector2 at = ToScreen(curtain->position() + ko::Vector3(0, 0.14f, 0));
        if (Input().IsOverUi(at)) continue;
        ko::ui::QueueTap(at, kFinger);
        lastChoiceTap_ = now;
        return;
    }
}

void CandyAutoplay::PlanTour() {
    planned_ = true;
    tour_.clear();
    next_ = 0;
    CandyLogic* candy = CandyLogic::Instance;
    CandyStageLogic* judge = CandyStageLogic::instance;
    if (!candy || !judge || !judge->needle) return;
    std::vector<ko::Vector3> nodes;
    for (const auto& node : candy->pathNodeLogics)
        if (node) nodes.push_back(node->transform().position());
    // Along the line as the eye follows it: always on to the nearest part not yet traced.
    ko::Vector3 at = judge->needle->transform().position();
    // The start is set to the nodes' height, so the needle's own height does not distort the first
    // distances.
    at.y = nodes.empty() ? at.y : nodes.front().y;
    std::vector<bool> used(nodes.size(), false);
    // Greedy nearest-neighbour order, comparing the nodes left at each step: from 0, nodes at 5, 1
    // and 2 are visited as 1, 2, 5.
    for (size_t step = 0; step < nodes.size(); ++step) {
        float best = std::numeric_limits<float>::max();
        size_t pick = 0;
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (used[i]) continue;
            float d = ko::Vector3::Distance(nodes[i], at);
            if (d < best) {
                best = d;
                pick = i;
            }
        }
        used[pick] = true;
        tour_.push_back(nodes[pick]);
        at = nodes[pick];
    }
}

void CandyAutoplay::Trace() {
    CandyStageLogic* judge = CandyStageLogic::instance;
    if (!planned_) PlanTour();
    if (next_ >= tour_.size()) {
        Release();  // the whole line is traced; the judge will say
        return;
    }
    ko::Vector2 needle = ToScreen(judge->needle->transform().position());
    if (!pressing_) {
        Press(needle);
        return;
    }
    ko::Vector2 goal = ToScreen(tour_[next_]);
    ko::Vector2 to = goal - needle;
    // Several close waypoints can be passed in one frame. The bound stops at the last one, so
    // tour_[next_] stays valid; the check after the loop moves past it.
    while (to.magnitude() < kReached && next_ + 1 < tour_.size()) {
        ++next_;
        goal = ToScreen(tour_[next_]);
        to = goal - needle;
    }
    if (to.magnitude() < kReached) {
        ++next_;
        return;
    }
    float dt = ko::Time::deltaTime();
    phase_ += dt * 7.0f;
    ko::Vector2 dir = to.normalized();
    ko::Vector2 side{-dir.y, dir.x};
    // At 230 pixels per second a 0.02 s frame gives 4.6 pixels, varied between about 3.9 and 5.3.
    // The distance left caps it, so the forward part does not overshoot the waypoint.
    float step =
        std::min(to.magnitude(), speed * dt * (0.85f + 0.3f * static_cast<float>(random_.NextDouble())));
    // The sideways part follows a sine for a smooth sway. The direction is worked out afresh from
    // the needle each frame, so drift is steered back instead of adding up.
    ko::Vector2 delta = dir * step + side * (wobble * std::sin(phase_) * dt * 7.0f);
    finger_ = finger_ + delta;
    Input().InjectFingerMove(kFinger, finger_);
    float w = static_cast<float>(Input().screenWidth()), h = static_cast<float>(Input().screenHeight());
    if (finger_.x < kEdgeMargin || finger_.y < kEdgeMargin || finger_.x > w - kEdgeMargin ||
        finger_.y > h - kEdgeMargin)
        Release();  // and grips again next frame
}

void CandyAutoplay::StopGauge() {
    PointRotate* gauge = gauges_.First();
    if (!gauge || !gauge->startRotate || !gauge->pointNode || !gauge->pointNode->activeInHierarchy() ||
        !gauge->pointStopBtn) {
        // Resetting while no swing is on show gives the next swing its own watching time and its
        // one tap.
        gaugeSeenAt_ = -1;
        gaugeTapped_ = false;
        return;
    }
    double now = ko::Time::timeAsDouble();
    if (gaugeSeenAt_ < 0) gaugeSeenAt_ = now;
    if (gaugeTapped_ || now - gaugeSeenAt_ < watchSeconds) return;
    // The zone it sees: the green middle of the zone picture on show.
    static constexpr float kGreen[3] = {34, 22, 11};
    // Aims for the inner 60 percent of the zone: 20.4, 13.2 or 6.6 for a dif of 0, 1 or 2, which
    // leaves room for the pointer to move on before the tap lands.
    float limit = kGreen[std::min(std::max(gauge->dif, 0), 2)] * 0.6f;
    if (std::fabs(gauge->Deflection()) >= limit) return;
    ko::ui::QueueTap(ko::ui::ScreenCenter(*gauge->pointStopBtn), kFinger + 1);
    gaugeTapped_ = true;
}

void CandyAutoplay::Press(ko::Vector2 at) {
    if (pressing_) return;
    float w = static_cast<float>(Input().screenWidth()), h = static_cast<float>(Input().screenHeight());
    // A grip away from the panels: over the candy, a little below the needle if it can.
    at.x = ko::mathf::Clamp(at.x, kEdgeMargin * 2, w - kEdgeMargin * 2);
    at.y = ko::mathf::Clamp(at.y - 40, kEdgeMargin * 2, h - kEdgeMargin * 2);
    if (Input().IsOverUi(at)) at = {w * 0.5f, h * 0.45f};
    finger_ = at;
    Input().InjectFingerDown(kFinger, finger_);
    pressing_ = true;
}

void CandyAutoplay::Release() {
    if (!pressing_) return;
    Input().InjectFingerUp(kFinger);
    pressing_ = false;
}

void CandyAutoplay::OnDisable() {
    if (ko::Engine::Exists()) Release();
}
