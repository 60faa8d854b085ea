#pragma once
// The procedural motions of the primitive humanoid. Looping motions repeat on their own;
// one-shot motions (jump, dead, throw, attacked) play once over their length and then hold.
// Content names its states as it likes and picks a motion for each:
//
//   humanoid::AddState(*controller, "Celebrate", HumanMotion::Celebrate);
#include <cstdint>
#include <string>

#include "platform/anim/animator_controller.h"
#include "platform/anim/pose.h"

namespace ko {

enum class HumanMotion : uint8_t {
    Idle = 0,  // breathing, weight shifts, looking about
    Run = 1,   // five styles picked by the state's blend parameter (0..1)
    Walk = 2,
    Celebrate = 3,  // hops with the arms up
    Dead = 4,       // a jolt, then a tumble onto the back
    Jump = 5,       // anticipation squash, stretch, tuck, landing squash
    Fall = 6,       // flailing in the air
    HoldLeft = 7,   // hauling on a rope at the left side
    HoldRight = 8,
    Throw = 9,  // overarm throw with the right hand
    Crouch = 10,
    Talk = 11,      // head bobs and hand gestures
    Beat = 12,      // punches, left and right
    Attacked = 13,  // recoil from a hit
    Aim = 14,       // both arms pointing ahead
};

namespace humanoid {

Pose Idle(const MotionSample& s);
Pose Run(const MotionSample& s);
Pose Walk(const MotionSample& s);
Pose Celebrate(const MotionSample& s);
Pose Dead(const MotionSample& s);
Pose Jump(const MotionSample& s);
Pose Fall(const MotionSample& s);
Pose HoldLeft(const MotionSample& s);
Pose HoldRight(const MotionSample& s);
Pose Throw(const MotionSample& s);
Pose Crouch(const MotionSample& s);
Pose Talk(const MotionSample& s);
Pose Beat(const MotionSample& s);
Pose Attacked(const MotionSample& s);
Pose Aim(const MotionSample& s);

Motion MotionOf(HumanMotion m);
// Seconds of one pass: a cycle of a looping motion, the whole of a one-shot one.
float LengthOf(HumanMotion m);
bool Loops(HumanMotion m);

// Adds a state playing `m` with its natural length.
AnimatorState& AddState(AnimatorController& c, std::string name, HumanMotion m);

}  // namespace humanoid
}  // namespace ko
