#pragma once
// Scene objects: a GameObject has a name, a tag, a layer, a Transform and components.
// Objects are owned by the engine; game code holds references or Ref<T> handles, which
// turn empty when the object is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace ko {

class GameObject;
class Component;
class Engine;
class Collider;  // platform/physics
struct Collision;

// A handle that turns empty when its object or component is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p);  // NOLINT: implicit on purpose, like a pointer
    Ref(T& p) : Ref(&p) {}
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    // Life token for Ref<Transform>: a transform lives as long as its object.
    std::weak_ptr<void> life() const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        ++version_;
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.normalized();
        ++version_;
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        localRotation_ = Quaternion::Euler(e);
        ++version_;
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        ++version_;
    }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());

    Matrix4x4 localToWorldMatrix() const { return World(); }
    Matrix4x4 worldToLocalMatrix() const { return World().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return World().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

    // Grows with every change of the local pose or the parent: equal versions along the parent
    // chain mean an unchanged world pose, without reading it.
    unsigned long long version() const { return version_; }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path "a/b/c" of names.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;
    Transform& root();

private:
    friend class GameObject;
    friend class Engine;
    // The kept world matrix, composed again first where a pose changed.
    const Matrix4x4& World() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    // The world matrix as last composed, kept while neither this pose nor a parent's changed:
    // poses are read far more often than written (every collider, bar and mark, every frame).
    unsigned long long version_ = 1;              // bumped by every change of the local pose or the parent
    mutable unsigned long long worldStamp_ = 0;   // bumped whenever world_ is composed again
    mutable unsigned long long worldFor_ = 0;     // version_ that world_ was composed for
    mutable unsigned long long parentStamp_ = 0;  // the parent's worldStamp_ it was composed on
    mutable Matrix4x4 world_;
};

class GameObject {
public:
    // Creates an empty object in the scene being built (or the active scene).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Destroys at the end of this frame (children too), or after `delay` seconds.
    static void Destroy(GameObject& obj, float delay = 0.0f);
    static void Destroy(Component& component);
    static void DestroyImmediate(GameObject& obj);
    static void DontDestroyOnLoad(GameObject& obj);
    // First active object with this name.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    explicit GameObject(std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isDestroyed() const { return destroyRequested_; }
    bool survivesSceneLoad() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Life token for Ref<T>.
    std::weak_ptr<void> life() const { return life_; }

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    Component& Attach(std::unique_ptr<Component> c, unsigned phases);
    void ActivationChanged(bool nowActive);
    void RefreshActive();

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    bool activeSelf_ = true;
    // Asked for by every component every phase of every frame, so kept rather than walked:
    // RefreshActive runs wherever activeSelf_ or the parent changes.
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    int sceneId_ = 0;
};

// Shows or hides `node` while it still exists (a HUD piece a scene change may have taken).
inline void SetShown(const Ref<GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// A behaviour on a GameObject. The engine calls, in this order: Awake and OnEnable when the
// component is added to an active object (or when its object first becomes active), Start
// before its first Update, then Update / LateUpdate every frame and FixedUpdate every fixed
// step while enabled and active, OnDisable when it stops being so, and OnDestroy last.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return gameObject_->transform(); }
    const std::string& name() const { return gameObject_->name; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }
    bool isDestroyed() const { return destroyed_; }

    template <typename T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts, reported by the physics on the fixed step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}

    // Starts a timed routine owned by this component; it runs at once up to its first wait.
    // Returns an empty id when the object is inactive (nothing starts) or the routine ended.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Calls `call` once after `delay` seconds; `method` names it for CancelInvoke/IsInvoking.
    void Invoke(std::string method, float delay, std::function<void()> call);
    // Calls `call` after `delay`, then every `rate` seconds.
    void InvokeRepeating(std::string method, float delay, float rate, std::function<void()> call);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    std::weak_ptr<void> life() const { return life_; }

    // The per-frame calls and contact callbacks a component's class defines; the engine calls
    // only those (see PhasesOf). Most components (meshes, texts, images) define none.
    enum Phase : unsigned char {
        kUpdate = 1,
        kLateUpdate = 2,
        kFixedUpdate = 4,
        kTriggerEnter = 8,
        kTriggerStay = 16,
        kTriggerExit = 32,
        kCollisionEnter = 64,
    };
    // Whether the class defines `phase` (a contact callback it does not define does nothing).
    bool Handles(Phase phase) const { return (phases_ & phase) != 0; }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    unsigned long long order_ = 0;  // creation order
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroyed_ = false;
    unsigned char phases_ = 0xFF;  // as AddComponent found them
};

// --- templates -------------------------------------------------------------------------

// Which of Update, LateUpdate, FixedUpdate and the contact callbacks T (or a class between it
// and Component) defines:
// a member inherited unchanged from Component has Component's member-pointer type.
template <typename T>
constexpr unsigned PhasesOf() {
    unsigned phases = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) phases |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        phases |= Component::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        phases |= Component::kFixedUpdate;
    using Contact = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Contact>) phases |= Component::kTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), Contact>) phases |= Component::kTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), Contact>) phases |= Component::kTriggerExit;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), Contact>)
        phases |= Component::kCollisionEnter;
    return phases;
}

inline std::weak_ptr<void> Transform::life() const {
    return owner_->life();
}

template <typename T>
Ref<T>::Ref(T* p) : ptr_(p) {
    if (p) life_ = p->life();
}

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), PhasesOf<T>());
    return ref;
}

namespace object_detail {

// Whether `c` is a `target`, as `test` (a dynamic_cast) says, asked once per pair of classes
// and then remembered by the running engine: a cast that fails compares type names text by
// text up the class tree, and the scene searches make thousands of them a frame.
bool IsA(const Component& c, const std::type_info& target, bool (*test)(const Component&));

// `c` as a T, or null.
template <typename T>
T* As(Component* c) {
    // Most lookups name a component's own class: comparing the type names' addresses finds
    // those without a cast.
    const Component& held = *c;  // typeid of a named object: no call inside it
    if (typeid(held).name() == typeid(T).name()) return static_cast<T*>(c);
    if constexpr (std::is_base_of_v<Component, T>) {
        if (!IsA(held, typeid(T), [](const Component& x) { return dynamic_cast<const T*>(&x) != nullptr; }))
            return nullptr;
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);  // an interface beside Component
    }
}

}  // namespace object_detail

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (T* t = object_detail::As<T>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (T* t = object_detail::As<T>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children_)
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::vector<const GameObject*> stack{this};  // depth first, children in order
    while (!stack.empty()) {
        const GameObject& g = *stack.back();
        stack.pop_back();
        if (!includeInactive && !g.activeInHierarchy()) continue;
        for (const auto& c : g.components_)
            if (!c->destroyed_)
                if (T* t = object_detail::As<T>(c.get())) out.push_back(t);
        const auto& children = g.transform_.children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace ko
