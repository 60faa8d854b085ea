#pragma once
// A tween of any value reached through a getter and a setter (float, Vector2, Vector3,
// Color). It is bound to nothing unless SetTarget names the object whose data it touches;
// bind it whenever the setter reaches into a scene object, so it dies with that object.
#include <functional>
#include <type_traits>

#include "platform/tween/tween_system.h"
#include "platform/tween/value_driver.h"

namespace ko::tween {

template <typename T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration) {
    return tween_detail::Launch(tween_detail::Binding::None(), duration,
                                tween_detail::MakeValueDriver<T>(std::move(getter), std::move(setter), end));
}

}  // namespace ko::tween
