/*
 * Remembers each bound object with its rest transform and writes poses relative to that record.
 * Since Apply starts from the stored rest and not from the current transform, repeated calls don't
 * accumulate. Binding again while a pose is applied would make that pose the new rest.
 */
#include "platform/anim/rig_binding.h"

#include <algorithm>

namespace ko {

namespace {

constexpr std::array<std::string_view, kBoneCount> kNames = {"Root", "Body", "Head", "ArmL",
                                                             "ArmR", "LegL", "LegR"};

// The first match in depth-first order wins, and the starting transform itself is not tested.
Transform* FindDescendant(Transform& t, std::string_view name) {
    for (Transform* child : t.children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* deeper = FindDescendant(*child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

std::string_view RigBinding::BoneName(Bone bone) {
    return kNames[static_cast<size_t>(bone)];
}

void RigBinding::Capture(Slot& s, Transform& t) {
    s.object = Ref<GameObject>(t.gameObject());
    s.restPosition = t.localPosition();
    s.restRotation = t.localRotation();
    s.restScale = t.localScale();
}

void RigBinding::Bind(Bone bone, Transform& t) {
    Capture(slots_[static_cast<size_t>(bone)], t);
}

void RigBinding::BindEyes(Transform& t) {
    Capture(eyes_, t);
}

void RigBinding::Unbind(Bone bone) {
    slots_[static_cast<size_t>(bone)] = Slot{};
}

void RigBinding::BindByName(Transform& root) {
    // A name that isn't found leaves that bone's earlier binding in place.
    for (int i = 0; i < kBoneCount; ++i)
        if (Transform* t = FindDescendant(root, kNames[static_cast<size_t>(i)]))
            Bind(static_cast<Bone>(i), *t);
    if (Transform* t = FindDescendant(root, kEyesName)) BindEyes(*t);
}

bool RigBinding::IsBound(Bone b) const {
    return bone(b) != nullptr;
}

bool RigBinding::empty() const {
    for (const Slot& s : slots_)
        if (s.object) return false;
    return !eyes_.object;
}

Transform* RigBinding::bone(Bone b) const {
    GameObject* g = slots_[static_cast<size_t>(b)].object.get();
    return g ? &g->transform() : nullptr;
}

void RigBinding::Apply(const Pose& pose) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        GameObject* g = s.object.get();
        if (!g) continue;
        Transform& t = g->transform();
        const Vector3& e = pose.euler[i];
        // The pose is multiplied on the right, so it turns about the bone's axes as they lie at
        // rest.
        t.SetLocalRotation(e == Vector3::zero() ? s.restRotation : s.restRotation * Quaternion::Euler(e));
        if (i == static_cast<size_t>(Bone::Root)) {
            // Scaling the offset keeps hops in proportion: at rest scale 1.2, an offset of 0.5
            // moves the root 0.6.
            t.SetLocalPosition(s.restPosition + Vector3::Scale(s.restScale, pose.rootOffset));
            t.SetLocalScale(Vector3::Scale(s.restScale, pose.rootScale));
        }
    }
    if (GameObject* g = eyes_.object.get()) {
        // Shut eyes keep a tenth of their height, and the clamp absorbs values that an
        // overshooting blend pushes outside 0 to 1.
        float open = std::max(0.1f, 1.0f - mathf::Clamp01(pose.eyesClosed));
        g->transform().SetLocalScale({eyes_.restScale.x, eyes_.restScale.y * open, eyes_.restScale.z});
    }
}

}  // namespace ko
