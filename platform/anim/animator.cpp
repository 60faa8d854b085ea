/*
 * Runs a state machine over named parameters and turns the current state into a pose on the bound
 * rig. Compile resolves the controller's names into indices up front, so the per-frame code works
 * on plain vectors. Advance moves the clocks, lets FollowTransitions start at most one transition,
 * then samples the current state, blended with whatever is fading out, and applies the result.
 * Play, CrossFade and fired transitions all go through StartState, which alone begins a fade.
 * Parameter values join the two sides: the setters write them; conditions, state speeds and
 * motions read them.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/engine/engine.h"

namespace ko {

namespace {

bool IsTrue(float v) {
    return v != 0.0f;
}

// A blink of 0.15 s every three to five seconds, the interval set by the character.
float BlinkAt(float clock, float variation) {
    float period = 3.0f + 2.0f * mathf::Clamp01(variation);
    // The offset keeps characters with different variations out of step: 0.5 gives a period of 4 s
    // and a head start of 0.85 s.
    float u = std::fmod(clock + variation * 1.7f, period);
    constexpr float kBlink = 0.15f;
    // A triangle: 0 at the start of the blink, fully closed (1) at 0.075 s, open again at 0.15 s.
    return u < kBlink ? 1.0f - std::fabs(2.0f * u / kBlink - 1.0f) : 0.0f;
}

// The name getters return references, so their empty answer needs a string that outlives the call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Compile();
    Restart();
}

// Declared parameters go in first and in order, so params_[i] matches the controller's parameter
// i, which Restart relies on. Names found only in states or transitions are appended after them
// with the value 0.
void Animator::Compile() {
    params_.clear();
    anyState_.clear();
    fromState_.clear();
    blendParam_.clear();
    speedParam_.clear();
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    for (const auto& p : c.parameters()) params_[AddParam(p.name, p.type)].value = p.defaultValue;
    fromState_.resize(c.states().size());
    for (const auto& s : c.states()) {
        blendParam_.push_back(
            s.blendParameter.empty()
                ? -1
                : static_cast<int>(ParamIndex(s.blendParameter, AnimatorParameterType::Float)));
        // A speed parameter that was not declared starts at 0, so its state stands still until the
        // parameter is set.
        speedParam_.push_back(
            s.speedParameter.empty()
                ? -1
                : static_cast<int>(ParamIndex(s.speedParameter, AnimatorParameterType::Float)));
    }
    for (const auto& t : c.transitions()) {
        int to = c.StateIndex(t.to);
        int from = t.from.empty() ? -1 : c.StateIndex(t.from);
        // An empty source is valid and means any state; a source that is named but not found must
        // not pass, or its -1 would file the transition under any state.
        if (to < 0 || (!t.from.empty() && from < 0)) {
            Debug::Log(Format("animator '{0}': transition '{1}' -> '{2}' names an unknown state, skipped",
                              c.name, t.from, t.to));
            continue;
        }
        Transition ct{to, {}, t.exitTime, std::max(0.0f, t.duration), t.offset, t.canTransitionToSelf};
        for (const auto& cond : t.conditions) {
            // This type counts only if the parameter has to be created. A trigger must be declared
            // as one, since Fire resets by the stored type.
            auto type = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot
                            ? AnimatorParameterType::Bool
                            : AnimatorParameterType::Float;
            ct.conditions.push_back({cond.mode, ParamIndex(cond.parameter, type), cond.threshold});
        }
        // A state's own transition with nothing to wait for waits for the end of the pass.
        if (from >= 0 && ct.conditions.empty() && !ct.exitTime) ct.exitTime = 1.0f;
        if (from < 0)
            anyState_.push_back(std::move(ct));
        else
            fromState_[static_cast<size_t>(from)].push_back(std::move(ct));
    }
}

void Animator::Restart() {
    if (controller_) {
        const auto& declared = controller_->parameters();
        // Parameters beyond the declared ones were created on use; they stay in the list, so
        // compiled indices hold, and go back to 0.
        for (size_t i = 0; i < params_.size(); ++i)
            params_[i].value = i < declared.size() ? declared[i].defaultValue : 0;
    }
    current_ = {controller_ ? controller_->EntryStateIndex() : -1, 0};
    previous_ = {};
    fading_ = false;
    fadeFromSnapshot_ = false;
}

// --- parameters ------------------------------------------------------------------------

size_t Animator::FindIndex(std::string_view name) const {
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].name == name) return i;
    return kNoParam;
}

size_t Animator::FindIndex(const AnimatorParam& param) const {
    for (size_t i = 0; i < params_.size(); ++i) {
        const Param& p = params_[i];
        // The hash rules out nearly all entries with one integer comparison before any text is
        // looked at.
        if (p.hash != param.hash()) continue;
        // Equal hashes of different names are possible: the names are compared once per text.
        if (p.checkedName == param.name().data() && p.name.size() == param.name().size()) return i;
        if (p.name == param.name()) {
            // Next time the same pointer and length settle the match. The length is needed because
            // a shorter view can begin at the same address.
            p.checkedName = param.name().data();
            return i;
        }
    }
    return kNoParam;
}

// Does not look for an existing entry; apart from Compile's declared parameters, callers search
// first. Growth can move the entries, so indices are what the compiled tables keep.
size_t Animator::AddParam(std::string_view name, AnimatorParameterType type) {
    params_.push_back({std::string(name), AnimatorParam::Hash(name), type, 0});
    return params_.size() - 1;
}

size_t Animator::ParamIndex(std::string_view name, AnimatorParameterType typeIfNew) {
    size_t i = FindIndex(name);
    return i != kNoParam ? i : AddParam(name, typeIfNew);
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
    size_t i = FindIndex(name);
    return i != kNoParam ? &params_[i] : nullptr;
}

// An existing parameter keeps its declared type whichever setter is used; `type` matters only for
// a new one.
void Animator::SetParam(size_t found, std::string_view name, AnimatorParameterType type, float value) {
    if (found == kNoParam) {
        if (controller_)
            Debug::Log(
                Format("animator '{0}': parameter '{1}' is not declared, created", controller_->name, name));
        found = AddParam(name, type);
    }
    params_[found].value = value;
}

void Animator::SetTrigger(std::string_view name) {
    SetParam(FindIndex(name), name, AnimatorParameterType::Trigger, 1);
}
void Animator::ResetTrigger(std::string_view name) {
    SetParam(FindIndex(name), name, AnimatorParameterType::Trigger, 0);
}
void Animator::SetBool(std::string_view name, bool value) {
    SetParam(FindIndex(name), name, AnimatorParameterType::Bool, value ? 1 : 0);
}
void Animator::SetInteger(std::string_view name, int value) {
    SetParam(FindIndex(name), name, AnimatorParameterType::Int, static_cast<float>(value));
}
void Animator::SetFloat(std::string_view name, float value) {
    // NaN or infinity would spread into state clocks and blends, so both are stored as 0.
    SetParam(FindIndex(name), name, AnimatorParameterType::Float, std::isfinite(value) ? value : 0.0f);
}
void Animator::SetBool(const AnimatorParam& param, bool value) {
    SetParam(FindIndex(param), param.name(), AnimatorParameterType::Bool, value ? 1 : 0);
}
void Animator::SetFloat(const AnimatorParam& param, float value) {
    SetParam(FindIndex(param), param.name(), AnimatorParameterType::Float,
             std::isfinite(value) ? value : 0.0f);
}

bool Animator::GetBool(const AnimatorParam& param) const {
    size_t i = FindIndex(param);
    return i != kNoParam && IsTrue(params_[i].value);
}
float Animator::GetFloat(const AnimatorParam& param) const {
    size_t i = FindIndex(param);
    return i != kNoParam ? params_[i].value : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && IsTrue(p->value);
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name);
    // Values are held as floats, so this rounds to the nearest integer: 2.6 reads as 3.
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name);
    return p ? p->value : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
    return FindParam(name) != nullptr;
}

// --- states ----------------------------------------------------------------------------

int Animator::FindStateOrLog(std::string_view name) const {
    // On -1 the callers return at once, so an unknown name leaves the playing state untouched.
    int i = controller_ ? controller_->StateIndex(name) : -1;
    if (i < 0) Debug::Log(Format("animator on '{0}': no state '{1}'", this->name(), name));
    return i;
}

void Animator::Play(std::string_view state) {
    int i = FindStateOrLog(state);
    if (i < 0) return;
    if (i == current_.state) {
        // Dropping the fade shows the state at full weight from the next pose on, without
        // resetting its clock.
        fading_ = false;
        return;
    }
    StartState(i, 0, 0);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int i = FindStateOrLog(state);
    if (i >= 0) StartState(i, 0, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds) {
    int i = FindStateOrLog(state);
    if (i < 0 || i == current_.state) return;  // playing it, or already fading into it
    StartState(i, seconds, 0);
}

void Animator::CrossFade(std::string_view state, float seconds, float normalizedTime) {
    int i = FindStateOrLog(state);
    if (i >= 0) StartState(i, seconds, normalizedTime);
}

// Needs a valid state index. The start is normalized: 0.5 in a state of 2 s begins at 1 s.
void Animator::StartState(int state, float duration, float normalizedTime) {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
    float start = (std::isfinite(normalizedTime) ? normalizedTime : 0.0f) * s.length;
    // Written as a negation so that NaN also takes the immediate switch. This keeps fadeDuration_
    // above 0 whenever a fade runs, as transitionWeight divides by it.
    if (!(duration > 0)) {
        current_ = {state, start};
        fading_ = false;
        return;
    }
    if (fading_) {
        // Interrupted: fade out of what is on screen now.
        snapshot_ = pose_;
        fadeFromSnapshot_ = true;
    } else {
        // The old state keeps its clock and goes on moving while it fades out.
        previous_ = current_;
        fadeFromSnapshot_ = false;
    }
    current_ = {state, start};
    fading_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
}

const std::string& Animator::currentStateName() const {
    if (!controller_ || current_.state < 0) return EmptyName();
    return controller_->states()[static_cast<size_t>(current_.state)].name;
}

bool Animator::IsInState(std::string_view state) const {
    return current_.state >= 0 && currentStateName() == state;
}

float Animator::stateTime() const {
    return current_.time;
}

float Animator::normalizedTime() const {
    if (!controller_ || current_.state < 0) return 0;
    // Not wrapped at the end of a pass: 3 s into a state of 2 s gives 1.5. The length must not be
    // 0.
    return current_.time / controller_->states()[static_cast<size_t>(current_.state)].length;
}

float Animator::transitionWeight() const {
    return fading_ ? mathf::Clamp01(fadeElapsed_ / fadeDuration_) : 1.0f;
}

const std::string& Animator::previousStateName() const {
    if (!fading_ || fadeFromSnapshot_ || previous_.state < 0) return EmptyName();
    return controller_->states()[static_cast<size_t>(previous_.state)].name;
}

// --- transitions -----------------------------------------------------------------------

bool Animator::ConditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        float v = params_[c.param].value;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = IsTrue(v);
                break;
            case AnimatorConditionMode::IfNot:
                ok = !IsTrue(v);
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Values are floats, so equality allows a difference below 0.0001.
                ok = std::fabs(v - c.threshold) < 1e-4f;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = std::fabs(v - c.threshold) >= 1e-4f;
                break;
        }
        if (!ok) return false;
    }
    // The time is that of the current state, for any-state transitions too. It tests for reached
    // or passed, since a frame can step over the exact moment.
    return !t.exitTime || normalizedTime() >= *t.exitTime;
}

void Animator::Fire(const Transition& t) {
    // A trigger is used up by the transition it starts.
    for (const Condition& c : t.conditions)
        if (params_[c.param].type == AnimatorParameterType::Trigger) params_[c.param].value = 0;
    StartState(t.to, t.duration, t.offset);
}

// The first match in the controller's order wins, with any-state transitions ahead of the state's
// own.
void Animator::FollowTransitions() {
    for (const Transition& t : anyState_) {
        // Without this, a bool that stays true would restart its state on every call.
        if (t.to == current_.state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) return Fire(t);
    }
    // During a fade only any-state transitions may interrupt; the new state's own wait until the
    // fade is over.
    if (fading_ || current_.state < 0) return;
    for (const Transition& t : fromState_[static_cast<size_t>(current_.state)])
        if (ConditionsHold(t)) return Fire(t);
}

// --- evaluation ------------------------------------------------------------------------

float Animator::StateSpeed(int state) const {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
    float v = s.speed;
    if (int p = speedParam_[static_cast<size_t>(state)]; p >= 0) v *= params_[static_cast<size_t>(p)].value;
    // A negative product counts as 0, so clocks never run backwards.
    return std::max(0.0f, v);
}

Pose Animator::Sample(const Playing& p) const {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(p.state)];
    if (!s.motion) return Pose{};
    MotionSample m;
    m.time = p.time;
    m.normalizedTime = p.time / s.length;
    int blend = blendParam_[static_cast<size_t>(p.state)];
    m.blend = blend >= 0 ? params_[static_cast<size_t>(blend)].value : 0.0f;
    m.variation = variation;
    return s.motion(m);
}

void Animator::Advance(float dt, bool pose) {
    // Binding waits for the first Advance, which leaves time to build the children or set an
    // explicit rig.
    if (!boundByName_) {
        boundByName_ = true;
        if (rig_.empty()) rig_.BindByName(transform());
    }
    if (!controller_ || current_.state < 0) return;
    float step = std::max(0.0f, dt * speed);
    if (!std::isfinite(step)) step = 0;
    // With dt 0.02, speed 1.5 and a state speed of 2, the step is 0.03 and the state's clock moves
    // 0.06, while the fade below moves only 0.03.
    current_.time += step * StateSpeed(current_.state);
    if (fading_) {
        if (!fadeFromSnapshot_) previous_.time += step * StateSpeed(previous_.state);
        fadeElapsed_ += step;
        // Ending the fade before FollowTransitions lets the state's own transitions fire in this
        // same call.
        if (fadeElapsed_ >= fadeDuration_) fading_ = false;
    }
    FollowTransitions();
    if (blink) blinkClock_ += step;
    // Everything that decides states is done by now, so skipping the pose cannot change which
    // state plays.
    if (!pose) return;
    if (fading_) {
        Pose from = fadeFromSnapshot_ ? snapshot_ : Sample(previous_);
        pose_ = Pose::Lerp(from, Sample(current_), transitionWeight());
    } else {
        pose_ = Sample(current_);
    }
    if (blink) {
        // The maximum keeps eyes shut when the motion itself has closed them.
        pose_.eyesClosed = std::max(pose_.eyesClosed, BlinkAt(blinkClock_, variation));
    }
    rig_.Apply(pose_);
}

void Animator::Rebind() {
    boundByName_ = true;
    rig_ = RigBinding{};
    rig_.BindByName(transform());
}

// --- life cycle ------------------------------------------------------------------------

void Animator::Awake() {
    Engine::Current().GetSystem<AnimationSystem>().Add(*this);
    // A rig bound before this point is kept; Advance will not search by name.
    if (!rig_.empty()) boundByName_ = true;
}

void Animator::OnEnable() {
    // Only an enable that follows a disable restarts, so states and parameters set before the
    // first enable survive.
    if (restartOnEnable_) Restart();
    restartOnEnable_ = false;
}

void Animator::OnDisable() {
    restartOnEnable_ = true;
}

}  // namespace ko
