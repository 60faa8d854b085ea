#pragma once
// The base of scene components that exist once for the whole process. The first component
// of type T to be created becomes the instance and survives scene loads; any later one
// destroys its own object. Instance() finds an existing one or makes one on a fresh object.
//
// A derived class that has its own Awake calls Awake_SceneSingleton() first and does its own
// work only when that returns true; one that overrides OnDestroy calls the base's too.
#include <string>
#include <typeinfo>

#include "platform/engine/engine.h"

namespace Pellion::Client::Game::Common {

template <typename T>
class SceneSingleton : public ko::Component {
public:
    // The instance: the one already created, else one found in the loaded scenes, else a new
    // one on an object of its own.
    static T* Instance() {
        if (_instance == nullptr) {
            if (T* found = ko::GameObject::FindObjectOfType<T>()) {
                _instance = found;
            } else {
                ko::GameObject& holder =
                    ko::GameObject::Create(std::string("SceneSingleton ") + typeid(T).name());
                holder.AddComponent<T>();  // its creation step stores it
            }
        }
        return _instance;
    }

    // The creation step: keeps the object across scene loads, then either becomes the
    // instance or, when there is one already, destroys this object (the first one wins).
    // Returns whether this component is the instance.
    bool Awake_SceneSingleton() {
        ko::GameObject::DontDestroyOnLoad(gameObject());
        if (_instance != nullptr && _instance != static_cast<T*>(this)) {
            ko::GameObject::Destroy(gameObject());
            return false;
        }
        _instance = static_cast<T*>(this);
        return true;
    }

    void Awake() override { Awake_SceneSingleton(); }

    // An instance that goes (the engine shutting down) leaves no dangling pointer behind.
    void OnDestroy() override {
        if (_instance == static_cast<T*>(this)) _instance = nullptr;
    }

protected:
    SceneSingleton() = default;

    static inline T* _instance = nullptr;
};

}  // namespace Pellion::Client::Game::Common
