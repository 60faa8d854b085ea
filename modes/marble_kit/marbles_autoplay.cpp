/*
 * Plays the marble modes by injecting finger events, so its shots take the same input path as a
 * swipe. Each update either moves a drag in progress along or works through a chain of waits: a
 * marble loaded, the field still, a short think. Learn then corrects the power model from the
 * previous shot, and BeginSwipe aims the next one. That order matters, because BeginSwipe
 * overwrites the start, direction and power that Learn reads.
 */
#include "modes/marble_kit/marbles_autoplay.h"

#include <cmath>

#include "match/fake_player_manager.h"
#include "modes/marble_kit/marble_roll.h"
#include "modes/marble_kit/marble_shot.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"

namespace {

constexpr float kStillSpeed = 0.05f;    // a marble slower than this looks still
constexpr float kGiveUpWaiting = 6.0f;  // a marble that keeps creeping is not waited for longer

}  // namespace

// Reuses a bot already in the scene, so a second call only replaces its aim finder.
MarblesAutoplay& MarblesAutoplay::Attach(AimFinder finder) {
    auto* bot = ko::GameObject::FindObjectOfType<MarblesAutoplay>(true);
    if (!bot) bot = &ko::GameObject::Create("MarblesAutoplay").AddComponent<MarblesAutoplay>();
    bot->aimFinder = std::move(finder);
    return *bot;
}

void MarblesAutoplay::Start() {
    // A person's first shot is a guess: somewhat too soft or too hard.
    feel *= 1.0f + firstGuessSpread * Gauss();
}

float MarblesAutoplay::Gauss() {
    // Box-Muller from two uniform draws of the bot's own generator.
    double u1 = std::max(1e-9, rand_.NextDouble());
    double u2 = rand_.NextDouble();
    // The floor on u1 keeps the logarithm finite and limits a draw to about 6.4 standard
    // deviations.
    return static_cast<float>(std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * ko::kPi * u2));
}

bool MarblesAutoplay::FieldIsStill(const MarbleStageBase& stage) const {
    return stage.FieldAtRest(kStillSpeed);
}

void MarblesAutoplay::Learn(const MarbleStageBase& stage) {
    int shot = static_cast<int>(stage.shotMarbles().size());
    if (shot <= learnedFrom_ || lastPower_ <= 0) return;
    // Marked before the checks below, so a shot that teaches nothing is not looked at again.
    learnedFrom_ = shot;
    const auto& marble = stage.shotMarbles().back();
    if (!marble) return;
    ko::Vector3 rest = marble->transform().position();
    float travelled = ko::Vector3::Dot(rest - lastFrom_, lastDir_);
    // A marble stopped by a border or by another marble tells little; one that ran free does.
    if (travelled <= carry) return;
    // Solves the power model for feel: power 0.5 and 5.6 travelled give (5.6 - 0.6) / 0.25 = 20,
    // which moves a feel of 21 to 20.3.
    float seen = (travelled - carry) / (lastPower_ * lastPower_);
    feel = feel * 0.3f + seen * 0.7f;
}

void MarblesAutoplay::Update() {
    auto* sim = FakePlayerManager::Instance;
    MarbleStageBase* stage = stages_.First();
    if (!stage || !sim || stage->decided()) {
        Release();
        return;
    }
    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    double now = ko::Time::timeAsDouble();
    if (dragging_) {
        float u = static_cast<float>((now - dragStart_) / swipeSeconds);
        if (u >= 1.0f) {
            input.InjectFingerUp(kFinger, to_);
            dragging_ = false;
            ++swipes_;
        } else {
            input.InjectFingerMove(kFinger, ko::Vector2::Lerp(from_, to_, u));
        }
        return;
    }
    if (!stage->ReadyToShoot()) {
        // Both timers restart here, so the next loaded marble gets its full wait.
        loadedSince_ = -1;
        stillSince_ = -1;
        return;
    }
    if (loadedSince_ < 0) loadedSince_ = now;
    // Wait for the last marble to stop (a creeping one not for ever), then think a moment.
    if (!FieldIsStill(*stage) && now - loadedSince_ < kGiveUpWaiting) {
        stillSince_ = -1;
        return;
    }
    if (stillSince_ < 0) {
        stillSince_ = now;
        // Drawn once per still spell; a draw in every update would keep shifting the deadline.
        think_ = rand_.Range(thinkMin, thinkMax);
    }
    if (now - stillSince_ < think_) return;
    Learn(*stage);
    BeginSwipe(*stage);
    // Cleared even when no aim was found, so the bot waits and thinks again before retrying.
    stillSince_ = -1;
    loadedSince_ = -1;
}

void MarblesAutoplay::BeginSwipe(const MarbleStageBase& stage) {
    if (!aimFinder || !stage.curMarble) return;
    std::optional<Aim> aim = aimFinder(stage);
    if (!aim) return;
    ko::Vector3 from = stage.curMarble->transform().position();
    from.y = 0;
    ko::Vector3 to = aim->target;
    to.y = 0;
    ko::Vector3 delta = to - from;
    float distance = delta.magnitude() + aim->overshoot;
    float angle = std::atan2(-delta.z, delta.x) * ko::kRad2Deg;
    // The power model inverted: distance 5.85 with feel 21 and carry 0.6 gives sqrt(5.25 / 21) =
    // 0.5. The lower bound on feel keeps the divisor away from zero.
    float power = std::sqrt(std::max(0.0f, distance - carry) / std::max(1.0f, feel));
    power = ko::mathf::Clamp(power, 0.12f, 1.0f);

    MarbleShot shot{power, angle};
    lastFrom_ = from;
    lastDir_ = ShotDirection(angle);
    lastPower_ = power;

    auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
    float w = static_cast<float>(input.screenWidth()), h = static_cast<float>(input.screenHeight());
    ko::Vector2 swipe = SwipeForShot(shot, h);
    // The hand: the length and the turn of the swipe scatter.
    float length = swipe.magnitude() * (1.0f + lengthSpread * Gauss());
    // Turn 0 swipes straight along the screen's y axis; only the length is kept from the computed
    // swipe.
    float turn = (angle + angleSpread * Gauss()) * ko::kDeg2Rad;
    swipe = {std::sin(turn) * length, std::cos(turn) * length};
    from_ = {w * 0.5f + rand_.Range(-0.05f, 0.05f) * w, h * 0.22f};
    to_ = from_ + swipe;
    input.InjectFingerDown(kFinger, from_);
    dragging_ = true;
    dragStart_ = ko::Time::timeAsDouble();
}

void MarblesAutoplay::Release() {
    if (!dragging_) return;
    // Teardown may already have removed the engine, hence the check.
    if (ko::Engine::Exists()) ko::Engine::Current().GetSystem<ko::InputSystem>().InjectFingerUp(kFinger);
    dragging_ = false;
}

void MarblesAutoplay::OnDisable() {
    Release();
}
