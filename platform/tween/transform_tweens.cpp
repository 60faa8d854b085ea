/*
 * Starts tweens on a transform's position, rotation and scale. Each function pairs a getter and
 * setter of the transform with an end value in a value driver and passes it to Launch, which binds
 * the tween to the transform's object. The start value is read later, when the tween first
 * advances past its delay.
 */
#include "platform/tween/transform_tweens.h"

#include "platform/tween/tween_system.h"
#include "platform/tween/value_driver.h"

namespace ko::tween {

using tween_detail::Binding;
using tween_detail::Launch;
using tween_detail::MakeValueDriver;

Tween Move(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    // The lambdas hold a bare pointer; the binding protects it, because the system tests the
    // object's life before it advances the driver.
    return Launch(
        Binding::Of(transform), duration,
        MakeValueDriver<Vector3>([t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, to));
}

Tween LocalMove(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return Launch(Binding::Of(transform), duration,
                  MakeValueDriver<Vector3>([t] { return t->localPosition(); },
                                           [t](Vector3 p) { t->SetLocalPosition(p); }, to));
}

Tween Rotate(Transform& transform, Vector3 toEuler, float duration) {
    Transform* t = &transform;
    // The angles become a quaternion here, at the call, so the blend runs between two orientations
    // and not angle by angle.
    return Launch(
        Binding::Of(transform), duration,
        MakeValueDriver<Quaternion>([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
                                    Quaternion::Euler(toEuler)));
}

Tween LocalRotate(Transform& transform, Vector3 toEuler, float duration) {
    Transform* t = &transform;
    return Launch(Binding::Of(transform), duration,
                  MakeValueDriver<Quaternion>([t] { return t->localRotation(); },
                                              [t](Quaternion q) { t->SetLocalRotation(q); },
                                              Quaternion::Euler(toEuler)));
}

Tween Scale(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return Launch(Binding::Of(transform), duration,
                  MakeValueDriver<Vector3>([t] { return t->localScale(); },
                                           [t](Vector3 s) { t->SetLocalScale(s); }, to));
}

}  // namespace ko::tween
