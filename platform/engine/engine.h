#pragma once
// The engine: owns every scene object, runs the frame in its fixed order and schedules
// routines and delayed calls. One Engine exists at a time (the app and each test make one);
// the static façades (Time, SceneManager, GameObject::Create ...) reach it.
//
// The frame, in order:
//  1. input systems turn events into finger, gesture and joystick notifications;
//  2. fixed steps of 0.02 s as the frame's time needs: FixedUpdate, then physics systems
//     (which report trigger enter / stay / exit);
//  3. Start for components created since the last frame, then Update, in creation order;
//  4. timed routines resume; due delayed calls run in the order they were scheduled;
//  5. tweens advance, LateUpdate, rendering;
//  6. destruction requested during the frame, then a requested scene load.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/type_pair_cache.h"

namespace ko {

// A part of the engine that takes its turn in the frame (input, physics, tweens, rendering).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}                       // step 1
    virtual void OnFixedStep(float /*dt*/) {}       // step 2, after FixedUpdate
    virtual void OnTweens(float /*dt*/) {}          // step 5, before LateUpdate
    virtual void OnRender() {}                      // step 5, after LateUpdate
    virtual void OnObjectDestroyed(GameObject&) {}  // before an object is freed
    virtual void OnSceneLoaded(const std::string& /*name*/) {}
    // Before a scene's objects are built: a replay restores (and a recorder notes) the state
    // the build starts from.
    virtual void OnSceneLoading(const std::string& /*name*/) {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // One frame of `dt` seconds (capped at 1/3 s).
    void Step(float dt);
    // Runs `frames` frames of the fixed headless frame time.
    void StepFrames(int frames);
    // Runs fixed frames until `seconds` of game time have passed.
    void StepSeconds(float seconds);
    float fixedFrameTime = 1.0f / 60.0f;
    // The time owed to fixed steps, carried from frame to frame (a replay restores it).
    double fixedAccumulator() const { return fixedAccumulator_; }
    void SetFixedAccumulator(double seconds) { fixedAccumulator_ = seconds; }

    // Exceptions thrown by components are logged and the frame goes on; tests turn this on
    // to see them fail.
    bool rethrowExceptions = false;

    // Systems are created on first use and live as long as the engine.
    template <typename S>
    S& GetSystem();
    template <typename S>
    S* FindSystem() const;

    ApplicationSettings settings;

    // Counts, for leak checks and tests.
    size_t objectCount() const { return objects_.size(); }
    size_t liveComponentCount() const;
    size_t routineCount() const;
    size_t delayedCallCount() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Changes whenever an object or a component is added or marked for destruction: a search
    // over the scene (FindObjectsOfType) stays valid while this stays the same.
    unsigned long long structureVersion() const { return structureVersion_; }
    // Routines and delayed calls whose owner is gone (should always be 0).
    size_t orphanedSchedules() const;
    // Leak checks: with recording on, the addresses (of the whole object) of components
    // destroyed since the last take; and the addresses of the live ones.
    bool recordDestroyedComponents = false;
    std::vector<const void*> TakeDestroyedComponents() { return std::exchange(destroyedLog_, {}); }
    std::vector<const void*> LiveComponentAddresses() const;

    // --- internals used by the façades ---
    TimeState time;
    GameObject& CreateObject(std::string name, Transform* parent);
    void RequestDestroy(GameObject& obj);
    void RequestDestroy(Component& c);
    // Above zero while Awake / OnEnable of a component being added or activated runs. A destroy
    // asked for then waits for the end of the (next) frame even between frames, so the caller
    // of AddComponent or SetActive never holds a freed object.
    int attachDepth = 0;
    void DestroyNow(GameObject& obj);
    void RegisterComponent(Component& c, unsigned phases);
    void MarkPersistent(GameObject& obj);
    int currentSceneId() const { return buildingSceneId_ ? buildingSceneId_ : activeSceneId_; }

    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopRoutines(const Component& owner);
    void AddInvoke(Component& owner, std::string method, float delay, float rate, std::function<void()> call);
    void CancelInvokes(const Component& owner, std::string_view method, bool all);
    bool HasInvoke(const Component& owner, std::string_view method, bool all) const;

    SceneRegistry scenes;
    ResourceRegistry resources;

    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return activeSceneName_; }
    bool inFrame() const { return inFrame_; }

    // Runs a component callback under the exception policy.
    template <typename F>
    void Guard(const char* what, const Component* c, F&& f);

private:
    struct RoutineEntry {
        Component* owner;
        std::weak_ptr<void> ownerLife;
        RoutineId id;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    struct InvokeEntry {
        Component* owner;
        std::weak_ptr<void> ownerLife;
        std::string method;
        double due;
        float rate;  // <= 0: once
        unsigned long long seq;
        long long scheduledFrame;
        std::function<void()> call;
        bool cancelled = false;
    };

    void RunFixedSteps(float dt);
    void RunStarts();
    void RunUpdates(std::vector<Component*>& list, void (Component::*phase)(), const char* what);
    void Unlist(const std::function<bool(const Component*)>& gone);
    void RunRoutines();
    void RunInvokes();
    void FinishFrame();
    void FreeObject(GameObject& obj);
    void DestroyComponentNow(Component& c);
    void CompactComponents();
    void ActivateScene(const std::string& name);
    void ReportException(const char* what, const Component* c, const std::exception* e);
    void StepRoutine(RoutineEntry& e, bool first);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; destroyed ones compacted at frame end
    // The components, in creation order, whose class defines Update / LateUpdate / FixedUpdate.
    std::vector<Component*> updates_, lateUpdates_, fixedUpdates_;
    std::vector<Component*> pendingStart_;
    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<const void*> destroyedLog_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    friend bool object_detail::IsA(const Component&, const std::type_info&, bool (*)(const Component&));
    TypePairCache isA_;  // object_detail::IsA
    unsigned long long nextComponentOrder_ = 1;
    unsigned long long structureVersion_ = 1;
    unsigned long long nextRoutineId_ = 1;
    unsigned long long nextInvokeSeq_ = 1;
    bool inFrame_ = false;
    double fixedAccumulator_ = 0;
    bool componentsDirty_ = false;
    int activeSceneId_ = 1;
    int buildingSceneId_ = 0;
    int nextSceneId_ = 2;
    std::string activeSceneName_;
    std::optional<std::string> pendingScene_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    Engine* previous_ = nullptr;
};

template <typename S>
S& Engine::GetSystem() {
    if (S* s = FindSystem<S>()) return *s;
    auto owned = std::make_unique<S>();
    S& ref = *owned;
    systems_.emplace_back(std::type_index(typeid(S)), std::move(owned));
    return ref;
}

template <typename S>
S* Engine::FindSystem() const {
    // Systems are looked up every frame (the screen size, the UI, the physics): matching the
    // type names' addresses first finds them without comparing name texts system by system.
    const char* name = typeid(S).name();
    for (const auto& [type, sys] : systems_)
        if (type.name() == name) return static_cast<S*>(sys.get());
    for (const auto& [type, sys] : systems_)
        if (type == std::type_index(typeid(S))) return static_cast<S*>(sys.get());
    return nullptr;
}

template <typename F>
void Engine::Guard(const char* what, const Component* c, F&& f) {
    if (rethrowExceptions) {
        f();
        return;
    }
    try {
        f();
    } catch (const std::exception& e) {
        ReportException(what, c, &e);
    } catch (...) {
        ReportException(what, c, nullptr);
    }
}

template <typename T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (const auto& obj : Engine::Current().objects()) {
        if (obj->isDestroyed() || (!includeInactive && !obj->activeInHierarchy())) continue;
        if (T* t = obj->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (const auto& obj : Engine::Current().objects()) {
        if (obj->isDestroyed() || (!includeInactive && !obj->activeInHierarchy())) continue;
        for (T* t : obj->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <typename T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    return Engine::Current().resources.Load<T>(path);
}

template <typename T>
void Resources::Register(const std::string& path, std::shared_ptr<T> asset) {
    Engine::Current().resources.Register<T>(path, std::move(asset));
}

template <typename T>
std::vector<std::shared_ptr<T>> Resources::LoadAll(const std::string& folder) {
    return Engine::Current().resources.LoadAll<T>(folder);
}

}  // namespace ko
