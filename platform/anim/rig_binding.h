#pragma once
// Which transforms a pose drives. Each bound bone remembers its rest pose at binding time;
// a pose is applied on top of it, so a rig can be built in any proportions. Unbound bones are
// skipped, which lets a prop (a door, a card) use the root alone.
#include <array>
#include <string_view>

#include "platform/anim/pose.h"
#include "platform/engine/object.h"

namespace ko {

class RigBinding {
public:
    // The child names BindByName looks for, one per bone, and the eyes ("Eyes"), which close
    // by flattening.
    static std::string_view BoneName(Bone bone);
    static constexpr std::string_view kEyesName = "Eyes";

    void Bind(Bone bone, Transform& t);
    void Unbind(Bone bone);
    void BindEyes(Transform& t);
    // Binds every bone whose name is found among the descendants of `root` (depth first).
    void BindByName(Transform& root);
    bool IsBound(Bone bone) const;
    bool empty() const;
    Transform* bone(Bone b) const;

    // Writes the pose onto the bound transforms.
    void Apply(const Pose& pose) const;

private:
    struct Slot {
        Ref<GameObject> object;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale = Vector3::one();
    };
    static void Capture(Slot& s, Transform& t);
    std::array<Slot, kBoneCount> slots_{};
    Slot eyes_;
};

}  // namespace ko
