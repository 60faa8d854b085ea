/*
 * Keeps the list of animators that joined through Add and steps the active ones on each OnTweens.
 * Destroyed entries are only noted during the walk and erased after it, so the indexes stay valid.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"

namespace ko {

void AnimationSystem::Add(Animator& animator) {
    animators_.emplace_back(animator);
}

void AnimationSystem::OnTweens(float dt) {
    bool gone = false;
    bool poseAll = !Engine::Current().settings.drawsNothing;
    // By index: a motion is user code and may create animators while we walk.
    for (size_t i = 0; i < animators_.size(); ++i) {
        // The size is read anew each round, so an animator added during the walk is reached in the
        // same pass.
        Animator* a = animators_[i].get();
        if (!a || a->isDestroyed()) {
            gone = true;
            continue;
        }
        // Advance is called even when no pose is wanted, so that states and transitions keep
        // running.
        if (a->isActiveAndEnabled()) a->Advance(dt, poseAll || a->poseRead);
    }
    if (gone)
        animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                        [](const Ref<Animator>& r) { return !r || r->isDestroyed(); }),
                         animators_.end());
}

size_t AnimationSystem::animatorCount() const {
    // Entries destroyed since the last pass are still in the list, so its size would be too high.
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(),
                                             [](const Ref<Animator>& r) { return r && !r->isDestroyed(); }));
}

}  // namespace ko
