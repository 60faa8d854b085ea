/*
 * Runs the game's object world one frame at a time and owns everything in it: objects with their
 * components, coroutine routines, delayed calls, engine systems and the active scene. Step drives
 * each frame through a fixed order of phases, and scenes change only after a frame has finished.
 * Objects own their components, while the phase lists and pending queues hold raw pointers, so
 * destruction has to take a component out of each of them before it is freed. During a frame
 * destruction is therefore queued and carried out in FinishFrame. Lists that game code can grow
 * while they are walked are read by index, or searched again by id.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <stdexcept>

namespace ko {

namespace {
// The innermost living engine, not owned. Each engine remembers the one before it in previous_ and
// puts it back when it goes, so nested engines must be destroyed in reverse order of creation.
Engine* gCurrent = nullptr;
constexpr int kAsyncPrepareFrames = 3;  // a background load shows progress for a few frames
}  // namespace

Engine::Engine() : previous_(gCurrent) {
    gCurrent = this;
}

// The order matters. Objects go while the systems still exist, because FreeObject calls every
// system, and gCurrent is restored last so that OnDestroy handlers can still reach this engine
// through Current().
Engine::~Engine() {
    // Everything goes, persistent objects too, with OnDestroy like a scene unload.
    inFrame_ = false;
    while (!objects_.empty()) DestroyNow(objects_.front()->transform_.root().gameObject());
    // A preparation still running on its own thread must end before the engine's members go.
    // wait() is used rather than get(), so an exception stored by the preparation is not thrown
    // out of this destructor.
    for (auto& op : asyncLoads_)
        if (op->work_.valid()) op->work_.wait();
    routines_.clear();
    invokes_.clear();
    while (!systems_.empty()) systems_.pop_back();  // newest first
    gCurrent = previous_;
}

Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

bool Engine::Exists() {
    return gCurrent != nullptr;
}

// Works with missing details: without a component or owner the name becomes '?', and a null `e`,
// for something thrown that is not a std::exception, is logged as "unknown".
void Engine::ReportException(const char* what, const Component* c, const std::exception* e) {
    std::string who = c && c->gameObject_ ? c->gameObject_->name : std::string("?");
    Debug::LogWarning(Format("exception in {0} of '{1}': {2}", what, who, e ? e->what() : "unknown"));
}

// --- objects -------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject& obj = *owned;
    obj.sceneId_ = currentSceneId();
    // The vector holds pointers, so `obj` stays valid however much the list grows. The object is
    // listed before it gets its parent, so SetParent already works on an owned object.
    objects_.push_back(std::move(owned));
    ++structureVersion_;
    if (parent) obj.transform_.SetParent(parent, false);
    return obj;
}

// `phases` is a bit mask of the per-frame methods to call; a component without a bit costs nothing
// in that phase. Lists are appended to, so they keep registration order. Every component waits in
// pendingStart_, whatever its mask, since RunUpdates skips those that have not started.
void Engine::RegisterComponent(Component& c, unsigned phases) {
    c.order_ = nextComponentOrder_++;
    ++structureVersion_;
    components_.push_back(&c);
    if (phases & Component::kUpdate) updates_.push_back(&c);
    if (phases & Component::kLateUpdate) lateUpdates_.push_back(&c);
    if (phases & Component::kFixedUpdate) fixedUpdates_.push_back(&c);
    pendingStart_.push_back(&c);
}

// Takes a test rather than a pointer so that one pass can drop all components of an object.
// pendingStart_ is not covered; both callers clear it themselves.
void Engine::Unlist(const std::function<bool(const Component*)>& gone) {
    for (auto* list : {&components_, &updates_, &lateUpdates_, &fixedUpdates_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
}

// Marks this object alone. ActivateScene looks at the flag on roots only, so a marked child under
// an unmarked root still goes with that root, and unmarked children of a marked root stay.
void Engine::MarkPersistent(GameObject& obj) {
    obj.persistent_ = true;
    obj.sceneId_ = 0;
}

// Destroys at once between frames, but within a frame, or while attachDepth is not zero, queues
// the object for FinishFrame, because callers further up may still hold pointers to it. A second
// request for the same object is ignored.
void Engine::RequestDestroy(GameObject& obj) {
    if (obj.destroyRequested_) return;
    ++structureVersion_;
    if (!inFrame_ && attachDepth == 0) {
        DestroyNow(obj);
        return;
    }
    obj.destroyRequested_ = true;
    pendingDestroy_.push_back(&obj);
}

void Engine::RequestDestroy(Component& c) {
    if (c.destroyed_) return;
    if (!inFrame_ && attachDepth == 0) {
        DestroyComponentNow(c);
        return;
    }
    pendingComponentDestroy_.push_back(&c);
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    // OnDisable runs while the component still counts as alive, and only if it was enabled before.
    // Clearing the flag first keeps OnDisable from being called twice.
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        Guard("OnDisable", &c, [&] { c.OnDisable(); });
    }
    // Set before OnDestroy: from here StartRoutine and AddInvoke refuse this owner and RunUpdates
    // passes over it.
    c.destroyed_ = true;
    ++structureVersion_;
    // dynamic_cast to a void pointer gives the address of the complete object, whichever base the
    // pointer has. LiveComponentAddresses does the same, so the two lists can be compared.
    if (recordDestroyedComponents) destroyedLog_.push_back(dynamic_cast<const void*>(&c));
    StopRoutines(c);
    CancelInvokes(c, {}, true);
    if (c.awoken_) Guard("OnDestroy", &c, [&] { c.OnDestroy(); });
    StopRoutines(c);  // OnDestroy may not start new ones that outlive it
    CancelInvokes(c, {}, true);
    componentsDirty_ = true;
    GameObject& owner = *c.gameObject_;
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != owner.components_.end()) {
        // Freed at the end of the frame (or now, between frames), once no list points at it.
        std::unique_ptr<Component> doomed = std::move(*it);
        owner.components_.erase(it);
        Unlist([&](const Component* c) { return c == doomed.get(); });
        pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), doomed.get()),
                            pendingStart_.end());
        // Weak holders such as the ownerLife of scheduled calls see the component as gone from
        // here, just before `doomed` frees it at the end of the block.
        doomed->life_.reset();
    }
}

void Engine::DestroyNow(GameObject& obj) {
    // Makes RequestDestroy ignore this object, so an OnDestroy handler that asks for it again
    // between frames does not start a second destruction inside the first.
    obj.destroyRequested_ = true;
    ++structureVersion_;
    // Children first: their components go before the parent's.
    std::vector<Transform*> kids = obj.transform_.children_;
    // Walks a copy, since every child's FreeObject erases that child from children_.
    for (Transform* k : kids) DestroyNow(k->gameObject());
    bool wasActive = obj.activeInHierarchy();
    // Two passes, so all components get OnDisable before the first gets OnDestroy and can still
    // use their siblings there. The size is read again each round in case a handler adds a
    // component.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        if (c->destroyed_) continue;
        if (c->enabledCalled_ && wasActive) {
            c->enabledCalled_ = false;
            Guard("OnDisable", c, [&] { c->OnDisable(); });
        }
    }
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        if (recordDestroyedComponents) destroyedLog_.push_back(dynamic_cast<const void*>(c));
        StopRoutines(*c);
        CancelInvokes(*c, {}, true);
        if (c->awoken_) Guard("OnDestroy", c, [&] { c->OnDestroy(); });
        StopRoutines(*c);
        CancelInvokes(*c, {}, true);
    }
    FreeObject(obj);
}

void Engine::FreeObject(GameObject& obj) {
    // Systems are told first, while the object and its components can still be read.
    for (auto& sys : systems_) sys.second->OnObjectDestroyed(obj);
    for (auto& c : obj.components_) {
        c->destroyed_ = true;
        c->life_.reset();
    }
    Unlist([&](const Component* c) { return c->gameObject_ == &obj; });
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [&](Component* c) { return c->gameObject_ == &obj; }),
                        pendingStart_.end());
    // These queues hold raw pointers, so entries of this object must go before its memory does.
    pendingComponentDestroy_.erase(
        std::remove_if(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(),
                       [&](Component* c) { return c->gameObject_ == &obj; }),
        pendingComponentDestroy_.end());
    if (Transform* p = obj.transform_.parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &obj.transform_), sib.end());
    }
    // DestroyNow has already removed the children it knew of. Any left here were attached while
    // handlers ran; they become roots instead of pointing at a freed parent.
    for (Transform* k : obj.transform_.children_) {
        k->parent_ = nullptr;
        ++k->version_;
        k->owner_->RefreshActive();
    }
    obj.life_.reset();
    pendingDestroy_.erase(std::remove(pendingDestroy_.begin(), pendingDestroy_.end(), &obj),
                          pendingDestroy_.end());
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &obj; });
    // Frees the object; `obj` must not be used after this line.
    if (it != objects_.end()) objects_.erase(it);
}

size_t Engine::liveComponentCount() const {
    return components_.size();
}

std::vector<const void*> Engine::LiveComponentAddresses() const {
    std::vector<const void*> out;
    out.reserve(components_.size());
    for (Component* c : components_) out.push_back(dynamic_cast<const void*>(c));
    return out;
}

// --- routines ------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (owner.destroyed_ || !owner.gameObject_->activeInHierarchy()) {
        Debug::Log(Format("routine not started: '{0}' is inactive", owner.gameObject_->name));
        return {};
    }
    RoutineId id{nextRoutineId_++};
    routines_.push_back({&owner, owner.life_, id, routine.release()});
    // Index, not reference: the first part may start more routines.
    size_t index = routines_.size() - 1;
    StepRoutine(routines_[index], true);
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].id == id) return routines_[i].handle ? id : RoutineId{};
    return {};
}

// Resumes one routine and cleans up if it ended. `entry` may dangle once the routine runs, because
// starting another can move the vector, so its fields are copied first and the entry is looked up
// again by id.
void Engine::StepRoutine(RoutineEntry& entry, bool first) {
    RoutineId id = entry.id;
    Routine::Handle handle = entry.handle;
    Component* owner = entry.owner;
    entry.running = true;
    // Starts as true so that a routine whose step throws, leaving this unassigned, counts as
    // finished and is destroyed below.
    bool done = true;
    auto run = [&] { done = routine_detail::Step(handle, first); };
    if (rethrowExceptions) {
        try {
            run();
        } catch (...) {
            // Marked stopped before the handle is destroyed: destructors of the routine's locals
            // may call StopRoutine, which then skips this entry instead of destroying the handle
            // again.
            for (auto& e : routines_)
                if (e.id == id) e.stopped = true, e.running = false;
            handle.destroy();
            for (auto& e : routines_)
                if (e.id == id) e.handle = {};
            throw;
        }
    } else {
        Guard("routine", owner, run);
    }
    // The vector may have grown while the routine ran.
    for (auto& e : routines_) {
        if (e.id != id) continue;
        e.running = false;
        // A routine that was stopped while it ran, perhaps by itself, could not be destroyed then
        // and is destroyed here.
        if (done || e.stopped) {
            e.handle.destroy();
            e.handle = {};
            e.stopped = true;
        }
        break;
    }
}

// A coroutine must not be destroyed while it is executing, so a running one is only marked and
// StepRoutine finishes the job. Entries stay in the vector until RunRoutines sweeps them, which
// keeps indexes steady.
void Engine::StopRoutine(Component& owner, RoutineId id) {
    for (auto& e : routines_) {
        if (e.id != id || e.owner != &owner || e.stopped) continue;
        e.stopped = true;
        if (!e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void Engine::StopRoutines(const Component& owner) {
    for (auto& e : routines_) {
        if (e.owner != &owner || e.stopped) continue;
        e.stopped = true;
        if (!e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

size_t Engine::routineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const RoutineEntry& e) { return !e.stopped && e.handle; }));
}

size_t Engine::delayedCallCount() const {
    return static_cast<size_t>(
        std::count_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return !e.cancelled; }));
}

// Counts what is still scheduled though its owner is gone. Destruction stops and cancels
// everything of the owner first, so the expected answer is 0.
size_t Engine::orphanedSchedules() const {
    size_t n = 0;
    for (const auto& e : routines_)
        if (!e.stopped && e.handle && e.ownerLife.expired()) ++n;
    for (const auto& e : invokes_)
        if (!e.cancelled && e.ownerLife.expired()) ++n;
    return n;
}

void Engine::RunRoutines() {
    // Routines started during this pass lie beyond `count`. Their first part has already run, so
    // they go on in the next frame.
    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        if (e.stopped || !e.handle || e.running) continue;
        StepRoutine(e, false);
    }
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(),
                       [](const RoutineEntry& e) { return e.stopped && !e.running && !e.handle; }),
        routines_.end());
}

// --- delayed calls -------------------------------------------------------------------

void Engine::AddInvoke(Component& owner, std::string method, float delay, float rate,
                       std::function<void()> call) {
    if (owner.destroyed_) return;
    invokes_.push_back({&owner, owner.life_, std::move(method), time.time + std::max(0.0f, delay), rate,
                        nextInvokeSeq_++, time.frameCount, std::move(call)});
}

// Only marks the entries, so it can be called from within a delayed call; RunInvokes erases them
// afterwards. With `all` the method name is ignored.
void Engine::CancelInvokes(const Component& owner, std::string_view method, bool all) {
    for (auto& e : invokes_)
        if (e.owner == &owner && (all || e.method == method)) e.cancelled = true;
}

bool Engine::HasInvoke(const Component& owner, std::string_view method, bool all) const {
    for (const auto& e : invokes_)
        if (!e.cancelled && e.owner == &owner && (all || e.method == method)) return true;
    return false;
}

void Engine::RunInvokes() {
    // time.time is a sum of many small steps and can land just short of a round value; the slack
    // keeps such a call from slipping a whole frame.
    constexpr double kSlack = 1e-6;
    // Due calls, by due time and then by the order they were scheduled.
    std::vector<unsigned long long> due;
    for (const auto& e : invokes_)
        if (!e.cancelled && e.scheduledFrame < time.frameCount && e.due <= time.time + kSlack)
            due.push_back(e.seq);
    // Calls are tracked by sequence number, since a call that schedules another can move the
    // entries.
    auto find = [&](unsigned long long seq) -> InvokeEntry* {
        for (auto& e : invokes_)
            if (e.seq == seq) return &e;
        return nullptr;
    };
    std::sort(due.begin(), due.end(), [&](unsigned long long a, unsigned long long b) {
        InvokeEntry* ea = find(a);
        InvokeEntry* eb = find(b);
        if (ea->due != eb->due) return ea->due < eb->due;
        return a < b;
    });
    for (unsigned long long seq : due) {
        InvokeEntry* e = find(seq);
        if (!e || e->cancelled || e->ownerLife.expired()) continue;
        std::function<void()> call = e->call;  // the entry may move while the call runs
        Component* owner = e->owner;
        // Settled before the call runs, so a repeating call that cancels itself stays cancelled,
        // and a single call no longer shows in HasInvoke. The next time counts from the due time,
        // not from now: due at 1.0 with rate 0.5 and run at 1.02, it is next due at 1.5. It runs
        // at most once per frame.
        if (e->rate > 0) {
            e->due += e->rate;
            e->scheduledFrame = time.frameCount;
        } else {
            e->cancelled = true;
        }
        Guard("delayed call", owner, call);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeEntry& e) { return e.cancelled || e.ownerLife.expired(); }),
                   invokes_.end());
}

// --- the frame -----------------------------------------------------------------------

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step(fixedFrameTime);
}

// Counts scaled game time: at a timeScale of 0.5, one second takes twice as many frames. The small
// margin avoids an extra frame when the sum ends just under the target.
void Engine::StepSeconds(float seconds) {
    double end = time.time + seconds - 1e-6;
    while (time.time < end) Step(fixedFrameTime);
}

// One frame. The time is clamped first, so a long stall advances the game by at most
// maximumDeltaTime, in unscaled time too. Starts come after the fixed steps, so a new component
// gets its first FixedUpdate in a later frame than its Start.
void Engine::Step(float dt) {
    dt = std::clamp(dt, 0.0f, Time::maximumDeltaTime);
    inFrame_ = true;
    time.frameCount += 1;
    time.unscaledDeltaTime = dt;
    time.deltaTime = dt * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += dt;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnInput();
    RunFixedSteps(time.deltaTime);
    RunStarts();
    RunUpdates(updates_, &Component::Update, "Update");
    RunRoutines();
    RunInvokes();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnTweens(time.deltaTime);
    RunUpdates(lateUpdates_, &Component::LateUpdate, "LateUpdate");
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnRender();
    FinishFrame();
    // Cleared before any scene change, so that ActivateScene's unloading and the handlers it calls
    // destroy at once instead of queueing.
    inFrame_ = false;

    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        ActivateScene(name);
    }
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
        auto& op = **it;
        ++op.frames_;
        // The preparation gets a fixed number of frames and is then waited for, so a seeded
        // run activates the scene in the same frame every time.
        if (op.frames_ < kAsyncPrepareFrames) {
            // With three frames the progress reads 0.9 * 1/4 = 0.225, then 0.45, and the third
            // frame goes on to the wait below and 0.9.
            op.progress_ = std::min(0.85f, 0.9f * static_cast<float>(op.frames_) / (kAsyncPrepareFrames + 1));
            ++it;
            continue;
        }
        // Blocks until the preparation is done; an exception it threw comes out here.
        if (op.work_.valid()) op.work_.get();
        op.progress_ = 0.9f;
        if (!op.allowSceneActivation) {
            ++it;
            continue;
        }
        // Keeps the operation alive after it leaves the list, even if no caller holds it. done_
        // turns true only when the new scene has been built.
        auto keep = *it;
        it = asyncLoads_.erase(it);
        ActivateScene(keep->name_);
        keep->progress_ = 1.0f;
        keep->done_ = true;
        it = asyncLoads_.begin();  // activation may have queued more; re-walk
        if (asyncLoads_.empty()) break;
    }
}

// Spends the frame's scaled time in equal steps and carries the rest over. If the step were 0.02,
// a frame of 0.05 would run two and leave 0.01 for the next. The tolerance lets a sum just short
// of a full step count. Handlers see the fixed step as deltaTime; the frame's own value is
// restored at the end.
void Engine::RunFixedSteps(float dt) {
    double& acc = fixedAccumulator_;
    acc += dt;
    float savedDelta = time.deltaTime;
    while (acc + 1e-7 >= Time::fixedDeltaTime) {
        acc -= Time::fixedDeltaTime;
        time.inFixedStep = true;
        time.deltaTime = Time::fixedDeltaTime;
        RunUpdates(fixedUpdates_, &Component::FixedUpdate, "FixedUpdate");
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnFixedStep(Time::fixedDeltaTime);
        time.inFixedStep = false;
    }
    time.deltaTime = savedDelta;
}

void Engine::RunStarts() {
    // Most of those waiting sit on inactive objects (hidden panels) for many frames: a quick
    // look first, and the batch only when one can start or has gone.
    if (std::none_of(pendingStart_.begin(), pendingStart_.end(),
                     [](const Component* c) { return c->destroyed_ || c->isActiveAndEnabled(); }))
        return;
    std::vector<Component*> batch;
    // Components created by a Start go into the now empty pendingStart_ and wait for the next
    // frame.
    batch.swap(pendingStart_);
    std::vector<Component*> later;
    for (Component* c : batch) {
        if (c->destroyed_) continue;
        if (!c->isActiveAndEnabled()) {
            later.push_back(c);  // starts when it first becomes active and enabled
            continue;
        }
        c->started_ = true;
        Guard("Start", c, [&] { c->Start(); });
    }
    // Those still waiting go ahead of the newly created ones, so older components start first.
    pendingStart_.insert(pendingStart_.begin(), later.begin(), later.end());
}

void Engine::RunUpdates(std::vector<Component*>& list, void (Component::*phase)(), const char* what) {
    // The count is fixed up front, so components added during the pass are not visited, while the
    // second bound covers a list that shrinks.
    size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        if (!c->started_ || c->destroyed_ || !c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;
        Guard(what, c, [&] { (c->*phase)(); });
    }
}

void Engine::FinishFrame() {
    // Destruction may request more destruction; run until quiet.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<Component*> comps;
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps) DestroyComponentNow(*c);
        if (!pendingDestroy_.empty()) {
            // One object per round, taken off the queue before it is destroyed. Destroying a
            // parent also frees its children, and FreeObject removes any of them that were queued,
            // so a copied list could hold freed objects.
            GameObject* obj = pendingDestroy_.front();
            pendingDestroy_.erase(pendingDestroy_.begin());
            DestroyNow(*obj);
        }
    }
}

// --- scenes --------------------------------------------------------------------------

bool Engine::LoadScene(const std::string& name) {
    if (!scenes.Has(name)) {
        Debug::Log(Format("scene '{0}' does not exist; nothing loaded", name));
        return false;
    }
    if (inFrame_) {
        pendingScene_ = name;
    } else {
        ActivateScene(name);
    }
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    const SceneDefinition* def = scenes.Find(name);
    if (!def) {
        Debug::Log(Format("scene '{0}' does not exist; nothing loaded", name));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    // `prepare` runs on another thread beside the frames. The engine's lists have no lock, so it
    // must keep off them.
    if (def->prepare) op->work_ = std::async(std::launch::async, def->prepare);
    asyncLoads_.push_back(op);
    return op;
}

void Engine::ActivateScene(const std::string& name) {
    const SceneDefinition* def = scenes.Find(name);
    if (!def) return;
    // Unload: every root that does not survive scene loads goes, with OnDestroy.
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
        if (!o->transform_.parent_ && !o->persistent_) doomed.push_back(o.get());
    // The roots were collected first because DestroyNow erases from objects_, which would upset a
    // loop over that list.
    for (GameObject* o : doomed) DestroyNow(*o);
    pendingScene_.reset();

    int id = nextSceneId_++;
    activeSceneId_ = id;
    activeSceneName_ = name;
    // Holds the new scene's id through OnSceneLoading and the build, then returns to 0. Systems
    // therefore hear OnSceneLoading after the old scene is gone and before the new one has
    // objects.
    buildingSceneId_ = id;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnSceneLoading(name);
    Guard("scene build", nullptr, [&] { def->build(); });
    buildingSceneId_ = 0;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnSceneLoaded(name);
}

}  // namespace ko
