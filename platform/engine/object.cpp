/*
 * Runs the scene hierarchy: world poses derived from the parent chain, active state passed down
 * the tree, and the callbacks components receive as that state changes. A transform stores its
 * local pose and keeps a world matrix checked by change counters. Switching or re-parenting an
 * object first refreshes the active flags of the subtree and only then calls components, so
 * callbacks see the new state. Object creation, destruction, routines and timed calls are handed
 * to the current engine, which must exist by then.
 */
#include "platform/engine/object.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace ko {

// --- Transform -----------------------------------------------------------------------

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    // The stored position is in the parent's space, so the world point goes back through the
    // inverse of the parent's matrix.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    ++version_;
}

Quaternion Transform::rotation() const {
    // Normalising at each level stops rounding errors from building up along a deep chain.
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // Solves parent * local = q for local. Quaternion::Inverse needs a unit quaternion, which is
    // why the parent's rotation must be normalised.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
    ++version_;
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotations between the levels: (2, 1, 1) above (3,
    // 1, 1) gives (6, 1, 1).
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    Vector3 d = worldPoint - position();
    // A point within 1e-5 units gives no usable direction, so the rotation is left alone.
    if (d.sqrMagnitude() > 1e-10f) SetRotation(Quaternion::LookRotation(d, up));
}

// The matrix is composed again when this pose changed or the parent's matrix was rebuilt. Each
// rebuild raises worldStamp_, so a change high in the tree reaches descendants when they are next
// read, without the setters visiting them. version_ starts at 1 and worldFor_ at 0, which forces
// the first composition.
const Matrix4x4& Transform::World() const {
    if (!parent_) {
        if (worldFor_ != version_) {
            world_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
            worldFor_ = version_;
            ++worldStamp_;
        }
        return world_;
    }
    // The parent has to be brought up to date before its stamp is compared; checked earlier, a
    // pending change above would go unnoticed.
    const Matrix4x4& above = parent_->World();
    if (worldFor_ != version_ || parentStamp_ != parent_->worldStamp_) {
        world_ = above * Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        worldFor_ = version_;
        parentStamp_ = parent_->worldStamp_;
        ++worldStamp_;
    }
    return world_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Meeting this transform on the way up means the new parent is itself or a descendant. The
    // call then changes nothing, as a loop would make every walk to the root endless.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;  // no cycles
    bool wasActive = owner_->activeInHierarchy();
    // The world pose is read while the old parent is still linked, because it is derived through
    // that parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    // Needed even if the local pose stays the same: the new parent's stamp may happen to equal the
    // old one's, and the kept matrix would then look current.
    ++version_;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 2 becomes local 3. Where the parent's scale is
        // almost zero, the world value is kept instead of dividing.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        ++version_;
    }
    if (parent_ && !parent_->owner_->persistent_) owner_->sceneId_ = parent_->owner_->sceneId_;
    owner_->RefreshActive();
    bool nowActive = owner_->activeInHierarchy();
    if (wasActive != nowActive) owner_->ActivationChanged(nowActive);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    // For "a/b" the first pass finds child a and the second looks for b beneath it. An empty path
    // returns this transform. The first matching child is final, so a later sibling of the same
    // name is not tried, and inactive children are found too.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name == part && !c->owner_->destroyRequested_) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The range is clamped after removal, so the index counts positions among the other siblings.
    // Moving A to 2 in A, B, C leaves B, C, then inserts at the end: B, C, A. No version changes,
    // because order does not affect poses.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The count still includes this transform, one too many after removal; the clamp in
    // SetSiblingIndex brings it back to the end.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// --- GameObject ----------------------------------------------------------------------

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject& obj, float delay) {
    if (delay <= 0) {
        Engine::Current().RequestDestroy(obj);
        return;
    }
    // A delayed destroy rides on the object's own transform-less timer.
    struct DelayedDestroy : Component {};
    auto& timer = obj.AddComponent<DelayedDestroy>();
    // The pending call holds a plain pointer, so it must not outlive the object. The timer
    // component that owns the call belongs to that same object.
    GameObject* target = &obj;
    timer.Invoke("Destroy", delay, [target] { Engine::Current().RequestDestroy(*target); });
}

void GameObject::Destroy(Component& component) {
    Engine::Current().RequestDestroy(component);
}

void GameObject::DestroyImmediate(GameObject& obj) {
    Engine::Current().DestroyNow(obj);
}

void GameObject::DontDestroyOnLoad(GameObject& obj) {
    // The mark goes on the root because survivesSceneLoad reads it there; asking for a child
    // therefore keeps its whole tree.
    Engine::Current().MarkPersistent(obj.transform_.root().gameObject());
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& obj : Engine::Current().objects())
        if (obj->name == name && !obj->destroyRequested_ && obj->activeInHierarchy()) return obj.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& obj : Engine::Current().objects())
        if (obj->tag == tag && !obj->destroyRequested_ && obj->activeInHierarchy()) out.push_back(obj.get());
    return out;
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_.parent_;
    // Reads the parent's kept flag, so parents must be refreshed before their children, as the
    // recursion below does.
    bool now = activeSelf_ && (!parent || parent->owner_->activeInHierarchy_);
    // Descendants depend on this flag, so if it is unchanged the walk can stop here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (Transform* child : transform_.children_) child->owner_->RefreshActive();
}

bool GameObject::survivesSceneLoad() const {
    return const_cast<Transform&>(transform_).root().gameObject().persistent_;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActive();
    bool now = activeInHierarchy();
    // Under an inactive parent only activeSelf_ changes and no component is called.
    if (was != now) ActivationChanged(now);
}

namespace {
// Marks the stretch in which a component's Awake / OnEnable may ask to destroy its own object.
class AttachScope {
public:
    // A depth count, not a flag, because an Awake may add another component and open a nested
    // scope. The destructor lowers it on every way out.
    explicit AttachScope(Engine& engine) : engine_(engine) { ++engine_.attachDepth; }
    ~AttachScope() { --engine_.attachDepth; }
    AttachScope(const AttachScope&) = delete;
    AttachScope& operator=(const AttachScope&) = delete;

private:
    Engine& engine_;
};
}  // namespace

Component& GameObject::Attach(std::unique_ptr<Component> c, unsigned phases) {
    Component& ref = *c;
    ref.gameObject_ = this;
    ref.phases_ = static_cast<unsigned char>(phases);
    // The vector owns the component through a pointer, so ref stays valid even if Awake adds more
    // components and the vector reallocates.
    components_.push_back(std::move(c));
    Engine& engine = Engine::Current();
    AttachScope scope(engine);
    engine.RegisterComponent(ref, phases);
    if (activeInHierarchy()) {
        // Set before the call so that a nested activation cannot run Awake a second time.
        ref.awoken_ = true;
        engine.Guard("Awake", &ref, [&] { ref.Awake(); });
        // Awake may have disabled or destroyed the component or deactivated its object, so all of
        // that is checked again. It may also have toggled SetEnabled, which has then already run
        // OnEnable.
        if (ref.enabled_ && !ref.destroyed_ && activeInHierarchy() && !ref.enabledCalled_) {
            ref.enabledCalled_ = true;
            engine.Guard("OnEnable", &ref, [&] { ref.OnEnable(); });
        }
    }
    return ref;
}

// Awake (first time) and OnEnable / OnDisable down the hierarchy. Routines of components on
// an object that becomes inactive are stopped.
void GameObject::ActivationChanged(bool nowActive) {
    Engine& engine = Engine::Current();
    AttachScope scope(engine);
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            // An earlier callback may have switched the object off again; that nested change has
            // already sent its own OnDisable calls, so the rest must not be enabled.
            if (!activeInHierarchy()) break;
            if (!c->awoken_) {
                c->awoken_ = true;
                engine.Guard("Awake", c, [&] { c->Awake(); });
            }
            if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_) {
                c->enabledCalled_ = true;
                engine.Guard("OnEnable", c, [&] { c->OnEnable(); });
            }
        } else {
            // Routines stop before OnDisable runs, and also for components that are themselves
            // disabled.
            engine.StopRoutines(*c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                engine.Guard("OnDisable", c, [&] { c->OnDisable(); });
            }
        }
    }
    // Iterates over a copy because callbacks may re-parent or add children. A child whose own
    // switch is off was inactive before and stays so, so it is skipped.
    std::vector<Transform*> kids = transform_.children_;
    for (Transform* child : kids)
        if (child->owner_->activeSelf_ && !child->owner_->destroyRequested_)
            child->owner_->ActivationChanged(nowActive);
}

// --- Component -----------------------------------------------------------------------

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Without an active object only the flag is stored; ActivationChanged reads it when the object
    // becomes active.
    if (!gameObject_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
    Engine& engine = Engine::Current();
    if (on && !enabledCalled_) {
        // Active flags are refreshed before callbacks go out, so another component's callback can
        // enable this one before its own Awake has run.
        if (!awoken_) {
            awoken_ = true;
            engine.Guard("Awake", this, [&] { Awake(); });
        }
        enabledCalled_ = true;
        engine.Guard("OnEnable", this, [&] { OnEnable(); });
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        engine.Guard("OnDisable", this, [&] { OnDisable(); });
    }
}

RoutineId Component::StartCoroutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    Engine::Current().StopRoutine(*this, id);
}

void Component::StopAllCoroutines() {
    Engine::Current().StopRoutines(*this);
}

void Component::Invoke(std::string method, float delay, std::function<void()> call) {
    // A rate of 0 marks a call that does not repeat.
    Engine::Current().AddInvoke(*this, std::move(method), delay, 0.0f, std::move(call));
}

void Component::InvokeRepeating(std::string method, float delay, float rate, std::function<void()> call) {
    Engine::Current().AddInvoke(*this, std::move(method), delay, rate, std::move(call));
}

void Component::CancelInvoke(std::string_view method) {
    Engine::Current().CancelInvokes(*this, method, false);
}

void Component::CancelInvoke() {
    Engine::Current().CancelInvokes(*this, {}, true);
}

bool Component::IsInvoking(std::string_view method) const {
    return Engine::Current().HasInvoke(*this, method, false);
}

bool Component::IsInvoking() const {
    return Engine::Current().HasInvoke(*this, {}, true);
}

namespace object_detail {

bool IsA(const Component& c, const std::type_info& target, bool (*test)(const Component&)) {
    // Without an engine there is no cache to use, so the test runs directly.
    if (!Engine::Exists()) return test(c);
    TypePairCache& known = Engine::Current().isA_;
    const void* held = &typeid(c);
    // A null result means the pair is not yet known, while a pointer to false is a remembered
    // mismatch. Answers can be kept because a class's bases never change, and the key uses the
    // object's actual class, not Component.
    if (const bool* kept = known.Find(held, &target)) return *kept;
    bool is = test(c);
    known.Insert(held, &target, is);
    return is;
}

}  // namespace object_detail

}  // namespace ko
