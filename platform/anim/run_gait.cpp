#include "platform/anim/run_gait.h"

#include <array>
#include <cmath>

#include "platform/anim/pose_math.h"

namespace ko::humanoid {

namespace {

using posemath::Wave;

// freq, leg, splay, armSwing, spread, raise, flail, lean, bob, roll, twist, lift, nod
constexpr std::array<Gait, kRunStyleCount> kStyles = {{
    {1.55f, 38, 3, 42, 10, 8, 0, 9, 0.055f, 3, 9, 0.0f, 3},    // jog: easy and even
    {2.15f, 58, 2, 72, 6, 14, 0, 21, 0.075f, 2, 13, 0.0f, 4},  // sprint: long strides, pumping arms
    {1.85f, 40, 4, 18, 95, 0, 65, 4, 0.065f, 6, 5, 0.0f, 6},   // flail: arms thrown about overhead
    {1.75f, 20, 9, 12, 28, 0, 0, -4, 0.03f, 15, 4, 0.0f, 2},   // waddle: short steps, rocking hard
    {2.6f, 16, 2, 10, 38, 16, 0, 3, 0.02f, 2, 3, 0.055f, 2},   // tip-toe: quick little steps, arms out
}};

constexpr Gait kWalk = {1.05f, 24, 3, 22, 9, 4, 0, 3, 0.025f, 2.5f, 6, 0.0f, 2};

Gait Mix(const Gait& a, const Gait& b, float t) {
    auto m = [t](float x, float y) { return x + (y - x) * t; };
    return {m(a.frequency, b.frequency), m(a.legSwing, b.legSwing),   m(a.legSplay, b.legSplay),
            m(a.armSwing, b.armSwing),   m(a.armSpread, b.armSpread), m(a.armRaise, b.armRaise),
            m(a.flail, b.flail),         m(a.lean, b.lean),           m(a.bob, b.bob),
            m(a.roll, b.roll),           m(a.twist, b.twist),         m(a.lift, b.lift),
            m(a.headNod, b.headNod)};
}

}  // namespace

const Gait& RunStyleGait(RunStyle style) {
    return kStyles[static_cast<size_t>(mathf::Clamp(static_cast<int>(style), 0, kRunStyleCount - 1))];
}

const Gait& WalkGait() {
    return kWalk;
}

Gait BlendedRunGait(float styleValue) {
    float v = std::isfinite(styleValue) ? mathf::Clamp01(styleValue) * (kRunStyleCount - 1) : 0.0f;
    int i = std::min(static_cast<int>(v), kRunStyleCount - 2);
    return Mix(kStyles[static_cast<size_t>(i)], kStyles[static_cast<size_t>(i + 1)],
               v - static_cast<float>(i));
}

Pose StridePose(const Gait& g, float time, float phase) {
    float c = time * g.frequency + phase;  // stride position in turns
    float s = Wave(c);
    float step = std::fabs(s);  // 0 at the foot plants, 1 mid-stride
    Pose p;
    p.rootOffset = {0, g.lift + g.bob * (step - 0.35f), 0};
    float squash = 0.035f * (0.5f - step);
    p.rootScale = {1 + squash * 0.5f, 1 - squash, 1 + squash * 0.5f};
    p[Bone::Root] = {0, 0, g.roll * Wave(c + 0.25f)};
    p[Bone::Body] = {g.lean + 3 * step, g.twist * s, 0};
    p[Bone::Head] = {-g.lean * 0.6f + g.headNod * Wave(2 * c + 0.1f), -g.twist * 0.5f * s,
                     -g.roll * 0.5f * Wave(c + 0.25f)};
    // Legs: forward is negative x. Arms swing against the legs on the same side.
    p[Bone::LegL] = {-g.legSwing * s, 0, -g.legSplay};
    p[Bone::LegR] = {g.legSwing * s, 0, g.legSplay};
    float flailL = g.flail * Wave(1.5f * c + 0.1f), flailR = g.flail * Wave(1.3f * c + 0.55f);
    p[Bone::ArmL] = {g.armSwing * s - g.armRaise + 0.5f * flailR, 0, -(g.armSpread + flailL)};
    p[Bone::ArmR] = {-g.armSwing * s - g.armRaise + 0.5f * flailL, 0, g.armSpread + flailR};
    return p;
}

}  // namespace ko::humanoid
