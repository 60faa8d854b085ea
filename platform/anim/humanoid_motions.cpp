/*
 * Computes humanoid poses directly from a MotionSample, with no stored clips: each motion is a
 * function from time, and for some also variation or blend, to a Pose. Looping motions add up
 * waves or use a stride gait, while one-shot motions interpolate a fixed table of key poses. No
 * playback state is kept between calls, so a motion can be sampled at whatever time the caller
 * likes. MotionOf, LengthOf and Loops describe the same motions to the controller, and their
 * values have to agree with the timings inside the functions.
 */
#include "platform/anim/humanoid_motions.h"

#include <array>
#include <cmath>

#include "platform/anim/pose_math.h"
#include "platform/anim/run_gait.h"

// Angles are degrees on the bones' rest rotations. With y up and z forward: a limb hanging
// down swings forward for negative x; a right arm rises sideways for positive z, a left arm
// for negative z; the body and head lean forward for positive x and turn right for positive y.

namespace ko::humanoid {

namespace {

using posemath::EaseIn;
using posemath::EaseOut;
using posemath::Frac;
using posemath::KeyPose;
using posemath::SampleKeys;
using posemath::Segment;
using posemath::Wave;

constexpr float kArmRest = 8.0f;  // arms hang a little away from the body

// The legs are spread by 2 degrees each, with opposite signs because the sides mirror each other.
Pose Neutral() {
    Pose p;
    p[Bone::ArmL] = {0, 0, -kArmRest};
    p[Bone::ArmR] = {0, 0, kArmRest};
    p[Bone::LegL] = {0, 0, -2};
    p[Bone::LegR] = {0, 0, 2};
    return p;
}

// A slow breath: scale and a little arm lift, shared by the standing poses.
void Breathe(Pose& p, float t, float amount = 1.0f) {
    // Height grows about twice as much as each side shrinks, which roughly keeps the volume: with
    // b and amount at 1 the scales are 0.988, 1.025 and 0.988, whose product is about 1.0005.
    float b = Wave(t / 2.6f);
    p.rootScale = {1 - 0.012f * amount * b, 1 + 0.025f * amount * b, 1 - 0.012f * amount * b};
    // The bone angles are added to what the pose already holds, while rootScale is overwritten. A
    // caller that later assigns the whole Body or arm vector replaces this part of the breath, so
    // the order of the calls matters.
    p[Bone::Body].x += 1.5f * amount * b;
    p[Bone::ArmL].z -= 2.5f * amount * b;
    p[Bone::ArmR].z += 2.5f * amount * b;
}

// A pose built from a neutral one, for the key poses of one-shot motions.
struct PoseParts {
    // The keys below fill these members by position, so reordering them would silently move angles
    // to other bones. The order is offset, scale, root, body, head, left arm, right arm, left leg,
    // right leg.
    Vector3 offset, scale = Vector3::one(), root, body, head, armL, armR, legL, legR;
};
Pose Make(const PoseParts& s) {
    // Starts from a default Pose and not from Neutral(), so the angles in a key are complete: an
    // arm z of -12 means 12 degrees from the rest rotation, with kArmRest not added on top.
    Pose p;
    p.rootOffset = s.offset;
    p.rootScale = s.scale;
    p[Bone::Root] = s.root;
    p[Bone::Body] = s.body;
    p[Bone::Head] = s.head;
    p[Bone::ArmL] = s.armL;
    p[Bone::ArmR] = s.armR;
    p[Bone::LegL] = s.legL;
    p[Bone::LegR] = s.legR;
    return p;
}

const Pose& NeutralPose() {
    // Built on the first call and shared afterwards; the key tables use it as the start of every
    // one-shot motion and as the end of those that return to standing.
    static const Pose p = Neutral();
    return p;
}

}  // namespace

Pose Idle(const MotionSample& s) {
    // Variation shifts the clock, so characters breathe and look about at different moments: 0.5
    // starts 5.5 seconds in. The waves below have different periods, which keeps the whole pose
    // from visibly repeating.
    float t = s.time + s.variation * 11.0f;
    Pose p = Neutral();
    Breathe(p, t);
    // Looking about now and then, with a slow sway of the weight from foot to foot.
    float look = Wave(t / 6.1f) + 0.35f * Wave(t / 2.3f + 0.2f);
    p[Bone::Head] = {-2 + 3 * Wave(t / 4.7f), 16 * look, 2.5f * Wave(t / 5.3f)};
    // From here single components are set, so the breath that Breathe put into Body.x and the
    // arms' z survives.
    p[Bone::Body].y = 5 * Wave(t / 7.3f);
    p[Bone::Root].z = 1.5f * Wave(t / 5.0f);
    p[Bone::ArmL].x = 3 * Wave(t / 3.1f);
    p[Bone::ArmR].x = 3 * Wave(t / 3.4f + 0.5f);
    return p;
}

Pose Run(const MotionSample& s) {
    // The blend value selects the gait, while time goes in as plain seconds, not normalized by
    // LengthOf.
    return StridePose(BlendedRunGait(s.blend), s.time, s.variation);
}

Pose Walk(const MotionSample& s) {
    return StridePose(WalkGait(), s.time, s.variation);
}

Pose Celebrate(const MotionSample& s) {
    constexpr float kHop = 0.7f;
    // Position within the current hop, from 0 to 1. Below 0.2 the character crouches, from 0.2 to
    // 0.78 it is in the air, and the rest is the landing.
    float u = Frac(s.time / kHop + s.variation * 0.3f);
    Pose p = Neutral();
    // Half a sine across the 0.58 of the hop spent in the air, highest at u = 0.49, where
    // rootOffset.y reaches 0.32. It is zero at both ends, so the feet leave and meet the ground
    // without a step.
    float air = u > 0.2f && u < 0.78f ? std::sin(kPi * (u - 0.2f) / 0.58f) : 0.0f;
    // Squash before take-off and after landing, stretch on the way up.
    float squash =
        u < 0.2f ? std::sin(kPi * u / 0.2f) : (u > 0.78f ? std::sin(kPi * (u - 0.78f) / 0.22f) : 0.0f);
    float stretch = u > 0.2f && u < 0.45f ? std::sin(kPi * (u - 0.2f) / 0.25f) : 0.0f;
    // A full squash, at u = 0.1 or 0.89, gives a height of 0.86 and a width of 1.07; a full
    // stretch, at u = 0.325, gives 1.08 and 0.96. Both terms are zero where the phases meet, so
    // the loop has no jump.
    float sy = 1 - 0.14f * squash + 0.08f * stretch;
    float sxz = 1 + 0.07f * squash - 0.04f * stretch;
    p.rootScale = {sxz, sy, sxz};
    p.rootOffset = {0, 0.32f * air, 0};
    // Runs on the plain time and not on u, so the waving is not locked to the hops and variation
    // does not shift it.
    float wave = Wave(s.time * 2.4f);
    float arms = 150 - 25 * squash + 12 * wave;  // up high, pumped down on the squash
    p[Bone::ArmL] = {-10, 0, -arms};
    p[Bone::ArmR] = {-10, 0, arms};
    p[Bone::Body] = {-6 + 8 * squash, 10 * Wave(s.time * 0.9f), 0};
    p[Bone::Head] = {-14 + 10 * squash, 12 * Wave(s.time * 0.7f), 6 * wave};
    p[Bone::LegL] = {22 * air, 0, -6};
    p[Bone::LegR] = {-14 * air, 0, 6};
    return p;
}

Pose Dead(const MotionSample& s) {
    // The table is built once, on the first call, and its times are seconds in rising order. The
    // root passes -90 degrees to -94, swings back to -86 and settles at -90, which makes the
    // bounce. The last key lies at 1.0, the length given by LengthOf.
    static const std::array<KeyPose, 6> keys = {{
        {0.0f, NeutralPose()},
        // The hit: a jolt upright, arms flung out.
        {0.14f, Make({{0, 0.04f, 0},
                      {0.96f, 1.06f, 0.96f},
                      {-6, 0, 0},
                      {-14, 0, 0},
                      {-22, 0, 0},
                      {-30, 0, -70},
                      {-30, 0, 70},
                      {-8, 0, -6},
                      {4, 0, 6}})},
        // Toppling backwards, pivoting on the heels.
        {0.5f, Make({{0, 0.12f, -0.05f},
                     {1, 1, 1},
                     {-55, 0, 4},
                     {-10, 0, 0},
                     {-18, 10, 0},
                     {-60, 0, -95},
                     {-40, 0, 95},
                     {-30, 0, -8},
                     {-10, 0, 8}})},
        // Flat on the back, a little bounce.
        {0.72f, Make({{0, 0.31f, -0.12f},
                      {1.06f, 0.92f, 1.06f},
                      {-94, 0, 6},
                      {-4, 0, 0},
                      {8, 25, 8},
                      {-20, 0, -80},
                      {-10, 0, 88},
                      {-38, 0, -12},
                      {-16, 0, 10}})},
        {0.86f, Make({{0, 0.34f, -0.12f},
                      {1, 1, 1},
                      {-86, 0, 6},
                      {-4, 0, 0},
                      {4, 30, 10},
                      {-25, 0, -82},
                      {-14, 0, 84},
                      {-32, 0, -12},
                      {-12, 0, 10}})},
        {1.0f, Make({{0, 0.31f, -0.12f},
                     {1, 1, 1},
                     {-90, 0, 6},
                     {-4, 0, 0},
                     {6, 32, 10},
                     {-22, 0, -80},
                     {-12, 0, 85},
                     {-34, 0, -12},
                     {-14, 0, 10}})},
    }};
    Pose p = SampleKeys(keys, s.time);
    p.eyesClosed = Segment(s.time, 0.5f, 0.72f);  // out cold once down
    return p;
}

Pose Jump(const MotionSample& s) {
    // The root offset stays between -0.07 and 0.04, so the pose shows the effort of a jump but not
    // its height. The last key is at 0.95 while LengthOf gives 0.8: normalized time 1 falls on the
    // nearly upright key, and the remaining 0.15 seconds only ease into the neutral pose.
    static const std::array<KeyPose, 7> keys = {{
        {0.0f, NeutralPose()},
        // Anticipation: down low, arms back.
        {0.18f, Make({{0, -0.07f, 0},
                      {1.12f, 0.78f, 1.12f},
                      {},
                      {22, 0, 0},
                      {-12, 0, 0},
                      {45, 0, -12},
                      {45, 0, 12},
                      {-28, 0, -4},
                      {-28, 0, 4}})},
        // Launch: stretched tall, arms thrown up and forward.
        {0.32f, Make({{0, 0.04f, 0},
                      {0.92f, 1.18f, 0.92f},
                      {},
                      {-4, 0, 0},
                      {-8, 0, 0},
                      {-140, 0, -18},
                      {-140, 0, 18},
                      {18, 0, -4},
                      {24, 0, 4}})},
        // Airborne: legs tucked, arms out for balance.
        {0.55f, Make({{0, 0.02f, 0},
                      {1, 1, 1},
                      {},
                      {8, 0, 0},
                      {-4, 0, 0},
                      {-60, 0, -65},
                      {-60, 0, 65},
                      {-40, 0, -6},
                      {-18, 0, 6}})},
        // Landing squash.
        {0.68f, Make({{0, -0.06f, 0},
                      {1.1f, 0.84f, 1.1f},
                      {},
                      {18, 0, 0},
                      {-8, 0, 0},
                      {-30, 0, -35},
                      {-30, 0, 35},
                      {-24, 0, -5},
                      {-24, 0, 5}})},
        {0.8f, Make({{0, 0.01f, 0},
                     {0.98f, 1.03f, 0.98f},
                     {},
                     {2, 0, 0},
                     {0, 0, 0},
                     {0, 0, -12},
                     {0, 0, 12},
                     {0, 0, -2},
                     {0, 0, 2}})},
        {0.95f, NeutralPose()},
    }};
    return SampleKeys(keys, s.time);
}

Pose Fall(const MotionSample& s) {
    float t = s.time + s.variation;
    Pose p;
    // Each arm has its own rates, so the flailing looks uncoordinated. The legs share the 2.6 rate
    // in x with opposite signs, so one kicks forward as the other goes back.
    p[Bone::ArmL] = {50 * Wave(t * 2.9f), 0, -(125 + 40 * Wave(t * 2.3f))};
    p[Bone::ArmR] = {50 * Wave(t * 2.7f + 0.4f), 0, 125 + 40 * Wave(t * 2.1f + 0.3f)};
    p[Bone::LegL] = {-35 * Wave(t * 2.6f), 0, -10 - 6 * Wave(t * 1.7f)};
    p[Bone::LegR] = {35 * Wave(t * 2.6f), 0, 10 + 6 * Wave(t * 1.9f)};
    p[Bone::Body] = {-16 + 8 * Wave(t * 1.3f), 10 * Wave(t * 0.9f), 6 * Wave(t * 1.1f)};
    p[Bone::Head] = {-22 + 8 * Wave(t * 1.7f), 15 * Wave(t * 1.2f), 0};
    float stretch = 0.04f * Wave(t * 2.6f);
    p.rootScale = {1 - stretch * 0.5f, 1 + stretch, 1 - stretch * 0.5f};
    return p;
}

Pose HoldLeft(const MotionSample& s) {
    // Feet braced, leaning back and away, both hands on the rope by the left hip. Time 0 is
    // the held pose itself (the tug of war shows it frozen before the start).
    float heave = 0.5f - 0.5f * std::cos(posemath::kTau * s.time);  // 0 at rest, 1 fully hauled
    // Variation enters only the tremble, so several characters started together still haul in the
    // same rhythm.
    float strain = 2.5f * Wave(s.time * 7.0f + s.variation);        // trembling effort
    Pose p;
    p.rootOffset = {0.03f, -0.04f, -0.05f * heave};
    p[Bone::Root] = {-4 - 4 * heave, 0, 0};
    p[Bone::Body] = {-16 - 12 * heave + strain * 0.4f, -28 - 4 * heave, -6};
    p[Bone::Head] = {8 + 4 * heave, 18, 4};
    p[Bone::ArmL] = {-58 + 14 * heave, 0, -12 + strain};
    p[Bone::ArmR] = {-66 + 16 * heave, 0, -34 + strain};
    p[Bone::LegL] = {-26, 0, -6};
    p[Bone::LegR] = {22 + 4 * heave, 0, 6};
    return p;
}

Pose HoldRight(const MotionSample& s) {
    // Derived from HoldLeft by mirroring, so a change to the left pose or its timing carries over
    // to this side.
    return posemath::Mirror(HoldLeft(s));
}

Pose Throw(const MotionSample& s) {
    // The release key at 0.58 seconds is about 0.48 of the 1.2 second length. Between the wind-up
    // and the release the body turns from 32 to -28 degrees in 0.16 seconds, which gives the throw
    // its snap, so moving either time changes its force.
    static const std::array<KeyPose, 6> keys = {{
        {0.0f, NeutralPose()},
        // Wind-up: right arm back and up, left arm aiming, weight on the back foot.
        {0.42f, Make({{0, -0.02f, -0.03f},
                      {1.03f, 0.96f, 1.03f},
                      {},
                      {-10, 32, 0},
                      {-4, -25, 0},
                      {-65, 0, -22},
                      {140, 0, 20},
                      {-22, 0, -5},
                      {16, 0, 5}})},
        // Release: the arm whips over and through, the body turns into it.
        {0.58f, Make({{0, 0.01f, 0.04f},
                      {0.98f, 1.04f, 0.98f},
                      {},
                      {20, -28, 0},
                      {6, 20, 0},
                      {10, 0, -30},
                      {-85, 0, 6},
                      {-26, 0, -5},
                      {22, 0, 5}})},
        // Follow-through.
        {0.75f, Make({{0, -0.01f, 0.05f},
                      {1, 1, 1},
                      {},
                      {26, -34, 0},
                      {10, 24, 0},
                      {20, 0, -24},
                      {-40, 0, -10},
                      {-24, 0, -5},
                      {26, 0, 5}})},
        {1.05f, Make({{0, 0, 0.02f},
                      {1, 1, 1},
                      {},
                      {6, -8, 0},
                      {0, 6, 0},
                      {4, 0, -10},
                      {-6, 0, 6},
                      {-6, 0, -3},
                      {6, 0, 3}})},
        {1.2f, NeutralPose()},
    }};
    return SampleKeys(keys, s.time);
}

Pose Crouch(const MotionSample& s) {
    float t = s.time + s.variation * 7.0f;
    Pose p;
    p.rootOffset = {0, -0.1f, 0};
    p[Bone::Body] = {28, 0, 0};
    p[Bone::Head] = {-22 + 2 * Wave(t / 3.3f), 10 * Wave(t / 5.1f), 0};
    p[Bone::ArmL] = {-38, 0, -14};
    p[Bone::ArmR] = {-38, 0, 14};
    p[Bone::LegL] = {-48, 0, -14};
    p[Bone::LegR] = {-48, 0, 14};
    // Called last because it adds to Body and the arms; called earlier, the assignments above
    // would wipe out that part of the breath. An amount of 0.8 scales the body's share from 1.5 to
    // 1.2 degrees.
    Breathe(p, t, 0.8f);
    return p;
}

Pose Talk(const MotionSample& s) {
    float t = s.time + s.variation * 5.0f;
    Pose p = Neutral();
    Breathe(p, t);
    // Moves the wave around 0.5: a wave of -1 gives 0 and a right arm x of -35, a wave of 1 gives
    // 1 and -65.
    float gesture = 0.5f + 0.5f * Wave(t * 1.25f);
    p[Bone::Head] = {5 * Wave(t * 2.6f) - 2, 9 * Wave(t * 0.7f), 5 * Wave(t * 0.45f)};
    // Body and both arms are assigned whole from here, so what remains of Breathe in this pose is
    // the root scale.
    p[Bone::Body] = {2 + 2 * Wave(t * 1.3f), 7 * Wave(t * 0.6f), 0};
    p[Bone::ArmR] = {-35 - 30 * gesture, 0, 18 + 12 * Wave(t * 0.9f)};
    p[Bone::ArmL] = {-12 - 14 * (0.5f + 0.5f * Wave(t * 0.8f + 0.35f)), 0, -14 - 6 * Wave(t * 1.1f)};
    return p;
}

Pose Beat(const MotionSample& s) {
    constexpr float kPunch = 0.3f;  // each fist in turn
    float t = s.time;
    // Even punches use the right fist and odd ones the left. At 0.45 seconds the quotient is 1.5,
    // so this is 1 and the left fist is halfway through its 0.3 seconds.
    int which = static_cast<int>(std::floor(t / kPunch)) % 2;
    float u = Frac(t / kPunch);
    // The fist shoots out in the first 35 percent of its turn, stays extended until half of it,
    // then draws back to the guard by the end, so the hand-over to the other fist starts from the
    // guard.
    float out = u < 0.35f ? EaseOut(u / 0.35f) : 1.0f - Segment(u, 0.5f, 1.0f);
    Pose p;
    p.rootOffset = {0, -0.03f, 0.03f * out};
    p[Bone::LegL] = {-18, 0, -6};
    p[Bone::LegR] = {14, 0, 6};
    p[Bone::Head] = {6, 0, 0};
    Vector3 guardL = {-70, 0, 8}, guardR = {-70, 0, -8};  // fists up in front of the chest
    Vector3 jabL = {-94, 0, 6}, jabR = {-94, 0, -6};
    float turn = 22 * out;
    if (which == 0) {
        p[Bone::ArmR] = Vector3::LerpUnclamped(guardR, jabR, out);
        // The idle fist pulls back as the other strikes, from -70 to -60 degrees at full reach.
        // The body turns to the left behind a right punch, and the other way in the branch below.
        p[Bone::ArmL] = guardL + Vector3(10 * out, 0, 0);
        p[Bone::Body] = {10 + 4 * out, -turn, 0};
    } else {
        p[Bone::ArmL] = Vector3::LerpUnclamped(guardL, jabL, out);
        p[Bone::ArmR] = guardR + Vector3(10 * out, 0, 0);
        p[Bone::Body] = {10 + 4 * out, turn, 0};
    }
    return p;
}

Pose Attacked(const MotionSample& s) {
    static const std::array<KeyPose, 5> keys = {{
        {0.0f, NeutralPose()},
        // Knocked back: head snaps, arms fly up.
        {0.1f, Make({{0, 0.02f, -0.12f},
                     {1.05f, 0.94f, 1.05f},
                     {-8, 0, 3},
                     {-24, 8, 0},
                     {-30, -10, 6},
                     {-55, 0, -45},
                     {-50, 0, 50},
                     {-12, 0, -6},
                     {10, 0, 6}})},
        {0.26f, Make({{0, 0, -0.16f},
                      {0.98f, 1.03f, 0.98f},
                      {-4, 0, -2},
                      {-12, -4, 0},
                      {-12, 6, -4},
                      {-30, 0, -30},
                      {-26, 0, 34},
                      {-8, 0, -4},
                      {8, 0, 4}})},
        {0.45f, Make({{0, 0, -0.1f},
                      {1, 1, 1},
                      {2, 0, 1},
                      {4, 2, 0},
                      {4, -2, 0},
                      {-6, 0, -14},
                      {-6, 0, 14},
                      {-3, 0, -2},
                      {3, 0, 2}})},
        {0.7f, NeutralPose()},
    }};
    Pose p = SampleKeys(keys, s.time);
    // The product of a rise and a fall: the eyes shut between 0.02 and 0.08 seconds, stay shut
    // until 0.25 and are open again at 0.4, before the motion ends.
    p.eyesClosed = Segment(s.time, 0.02f, 0.08f) * (1.0f - Segment(s.time, 0.25f, 0.4f));  // a wince
    return p;
}

Pose Aim(const MotionSample& s) {
    float t = s.time + s.variation * 3.0f;
    Pose p = Neutral();
    Breathe(p, t, 0.6f);
    // Both arms use the same wave so that the hands stay together, and the z signs are the reverse
    // of the resting ones, which brings the arms inward in front of the chest.
    p[Bone::ArmL] = {-86 + 1.5f * Wave(t * 0.8f), 0, 10};
    p[Bone::ArmR] = {-86 + 1.5f * Wave(t * 0.8f), 0, -10};
    p[Bone::Body] = {-3, 0, 0};
    p[Bone::Head] = {2, 4 * Wave(t / 4.0f), 0};
    p[Bone::LegL] = {-10, 0, -5};
    p[Bone::LegR] = {8, 0, 5};
    return p;
}

// A new HumanMotion needs a case here and in LengthOf, and one in Loops if it plays once. Without
// a default label, compilers can warn about an enumerator that is not handled; the return after
// the switch covers values outside the enum.
Motion MotionOf(HumanMotion m) {
    switch (m) {
        case HumanMotion::Idle:
            return Idle;
        case HumanMotion::Run:
            return Run;
        case HumanMotion::Walk:
            return Walk;
        case HumanMotion::Celebrate:
            return Celebrate;
        case HumanMotion::Dead:
            return Dead;
        case HumanMotion::Jump:
            return Jump;
        case HumanMotion::Fall:
            return Fall;
        case HumanMotion::HoldLeft:
            return HoldLeft;
        case HumanMotion::HoldRight:
            return HoldRight;
        case HumanMotion::Throw:
            return Throw;
        case HumanMotion::Crouch:
            return Crouch;
        case HumanMotion::Talk:
            return Talk;
        case HumanMotion::Beat:
            return Beat;
        case HumanMotion::Attacked:
            return Attacked;
        case HumanMotion::Aim:
            return Aim;
    }
    return Idle;
}

float LengthOf(HumanMotion m) {
    // These are seconds for one pass and repeat timings written in the motions: 0.7 is kHop in
    // Celebrate, 0.6 is two kPunch turns in Beat, and 2.6 is the breathing period. Changing one
    // side alone shifts normalized time and therefore the exit times.
    switch (m) {
        case HumanMotion::Idle:
            return 2.6f;
        case HumanMotion::Run:
            // The jog's frequency stands in for every blend, so with another gait a normalized
            // time of 1 need not be exactly one stride.
            return 1.0f / RunStyleGait(RunStyle::Jog).frequency;
        case HumanMotion::Walk:
            return 1.0f / WalkGait().frequency;
        case HumanMotion::Celebrate:
            return 0.7f;
        case HumanMotion::Dead:
            return 1.0f;
        case HumanMotion::Jump:
            return 0.8f;
        case HumanMotion::Fall:
            return 1.0f;
        case HumanMotion::HoldLeft:
        case HumanMotion::HoldRight:
            return 1.0f;
        case HumanMotion::Throw:
            return 1.2f;
        case HumanMotion::Crouch:
            return 2.6f;
        case HumanMotion::Talk:
            return 1.6f;
        case HumanMotion::Beat:
            return 0.6f;
        case HumanMotion::Attacked:
            return 0.7f;
        case HumanMotion::Aim:
            return 2.6f;
    }
    return 1.0f;
}

bool Loops(HumanMotion m) {
    // The four motions listed are the ones sampled from key tables; anything else, including a
    // newly added value, counts as looping.
    switch (m) {
        case HumanMotion::Dead:
        case HumanMotion::Jump:
        case HumanMotion::Throw:
        case HumanMotion::Attacked:
            return false;
        default:
            return true;
    }
}

AnimatorState& AddState(AnimatorController& c, std::string name, HumanMotion m) {
    // Sets only the name, motion and length. Run reads its blend from the sample, so a caller that
    // wants it driven by a parameter sets blendParameter on the returned state, before adding
    // another state can invalidate the reference.
    return c.AddState(std::move(name), MotionOf(m), LengthOf(m));
}

}  // namespace ko::humanoid
