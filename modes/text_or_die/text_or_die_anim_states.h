#pragma once
// The animation states of the quiz contestants. The character templates build their
// controllers with these names; the logics switch between them.
namespace text_or_die_anim {

inline constexpr const char* kIdle = "Idle";    // standing on the platform, waiting
inline constexpr const char* kThink = "Think";  // the question is up
inline constexpr const char* kCheer = "Cheer";  // a right answer: hops with the arms up
inline constexpr const char* kFall = "Fall";    // the platform went down, or the water took them
inline constexpr const char* kSwept = "Swept";  // tumbling in the water

}  // namespace text_or_die_anim
