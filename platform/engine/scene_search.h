#pragma once
// A search of the scene for the components of one type, kept until objects or components come
// or go: per-frame code looks things up through it instead of walking the scene every frame.
#include <vector>

#include "platform/engine/engine.h"

namespace ko {

template <typename T>
class SceneSearch {
public:
    // As GameObject::FindObjectsOfType<T>(true): inactive ones too, in the scene's order.
    const std::vector<T*>& All() {
        Engine& engine = Engine::Current();
        if (&engine != engine_ || engine.structureVersion() != version_) {
            found_ = GameObject::FindObjectsOfType<T>(true);
            engine_ = &engine;
            version_ = engine.structureVersion();
        }
        return found_;
    }
    // As GameObject::FindObjectOfType<T>(includeInactive).
    T* First(bool includeInactive = false) {
        for (T* t : All())
            if (includeInactive || t->gameObject().activeInHierarchy()) return t;
        return nullptr;
    }

private:
    std::vector<T*> found_;
    const Engine* engine_ = nullptr;
    unsigned long long version_ = 0;
};

}  // namespace ko
