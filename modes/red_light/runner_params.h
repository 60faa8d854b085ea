#pragma once
// The runner controller's parameters that the logic sets every frame, named once.
#include "platform/anim/animator.h"

namespace runner_params {

inline constexpr ko::AnimatorParam kHorizontalSpeed{"HorizontalSpeed"};
inline constexpr ko::AnimatorParam kIsGrounded{"IsGrounded"};

}  // namespace runner_params
