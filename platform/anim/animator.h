#pragma once
// The animation controller of a character or prop: it plays the states of an
// AnimatorController, follows its transitions and poses the bound rig every frame (after the
// updates and routines, before the late updates; see AnimationSystem).
//
// - Play switches at once; CrossFade blends from what is showing into the new state.
// - Parameters not declared by the controller are created on first use (and logged once).
// - `speed` scales everything: state clocks, exit times and cross-fades. At 0 the pose holds.
// - A disabled animator leaves the rig as it is. Enabling it again after a disable restarts
//   it from the entry state with the controller's parameter defaults.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/pose.h"
#include "platform/anim/rig_binding.h"
#include "platform/engine/object.h"

namespace ko {

// A parameter's name with its hash worked out once, for the calls made every frame: the
// animator finds it by comparing numbers instead of names. The name must outlive it (a
// string literal):
//   constexpr AnimatorParam kSpeed("HorizontalSpeed");
//   animator->SetFloat(kSpeed, 1.0f);
class AnimatorParam {
public:
    constexpr explicit AnimatorParam(std::string_view name) : name_(name), hash_(Hash(name)) {}
    constexpr std::string_view name() const { return name_; }
    constexpr uint32_t hash() const { return hash_; }

    // FNV-1a over the bytes of the name.
    static constexpr uint32_t Hash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        return h;
    }

private:
    std::string_view name_;
    uint32_t hash_;
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Replaces the description and starts its entry state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    float speed = 1.0f;      // playback speed; negative counts as 0
    float variation = 0.0f;  // 0..1, per character: keeps a crowd from moving in lockstep
    bool blink = true;       // close the eyes now and then, whatever the state
    // The game's logic reads this character's pose (a bone's place for a hit, something it
    // carries that the logic looks at): it is posed even in a run that draws nothing.
    bool poseRead = false;

    // Switches to `state` now. Without a time, a state that is already playing goes on.
    void Play(std::string_view state);
    void Play(std::string_view state, float normalizedTime);
    // Blends into `state` over `seconds`; a state that is already playing (and not being
    // faded out of) goes on. With a time, the state (re)starts at that normalized time.
    void CrossFade(std::string_view state, float seconds);
    void CrossFade(std::string_view state, float seconds, float normalizedTime);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // The same, by a parameter named once.
    void SetBool(const AnimatorParam& param, bool value);
    bool GetBool(const AnimatorParam& param) const;
    void SetFloat(const AnimatorParam& param, float value);
    float GetFloat(const AnimatorParam& param) const;

    // The state playing (while cross-fading: the one being faded into); empty without states.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const;
    float stateTime() const;       // seconds, scaled by the speeds
    float normalizedTime() const;  // stateTime / the state's length
    bool isInTransition() const { return fading_; }
    // Weight of the current state in the shown pose: rises from 0 to 1 over a cross-fade.
    float transitionWeight() const;
    // The state being faded out of; empty when none (or when a fade was interrupted, in which
    // case the pose at the interruption is faded out).
    const std::string& previousStateName() const;
    const Pose& pose() const { return pose_; }

    RigBinding& rig() { return rig_; }
    const RigBinding& rig() const { return rig_; }
    // Binds the bones again from the children's names (after content rebuilt the rig). The
    // bones' current local poses become their rest poses. Without an explicit binding, the
    // first Advance binds by name.
    void Rebind();

    // Back to the entry state with the controller's parameter defaults.
    void Restart();
    // Advances by `dt` seconds of game time, follows transitions and poses the rig. Without
    // `pose` the states and parameters advance alike but the rig (and pose()) stay as they were.
    void Advance(float dt, bool pose = true);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        std::string name;
        uint32_t hash;
        AnimatorParameterType type;
        float value;
        // The text of the last AnimatorParam whose name was checked against this one: the
        // same text again needs no comparison of names.
        mutable const char* checkedName = nullptr;
    };
    struct Condition {
        AnimatorConditionMode mode;
        size_t param;
        float threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        float duration;
        float offset;
        bool canTransitionToSelf;
    };
    struct Playing {
        int state = -1;
        float time = 0;
    };

    static constexpr size_t kNoParam = static_cast<size_t>(-1);
    size_t FindIndex(std::string_view name) const;
    size_t FindIndex(const AnimatorParam& param) const;
    size_t AddParam(std::string_view name, AnimatorParameterType type);
    size_t ParamIndex(std::string_view name, AnimatorParameterType typeIfNew);
    const Param* FindParam(std::string_view name) const;
    // Sets the parameter at `found`, or creates `name` when it is kNoParam.
    void SetParam(size_t found, std::string_view name, AnimatorParameterType type, float value);
    int FindStateOrLog(std::string_view name) const;
    float StateSpeed(int state) const;
    void StartState(int state, float duration, float normalizedTime);
    bool ConditionsHold(const Transition& t) const;
    void Fire(const Transition& t);
    void FollowTransitions();
    Pose Sample(const Playing& p) const;
    void Compile();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    std::vector<Transition> anyState_;
    std::vector<std::vector<Transition>> fromState_;  // per state
    std::vector<int> blendParam_;                     // per state, -1 for none
    std::vector<int> speedParam_;                     // per state, -1 for none

    Playing current_;
    Playing previous_;
    bool fading_ = false;
    bool fadeFromSnapshot_ = false;
    Pose snapshot_;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    Pose pose_;
    float blinkClock_ = 0;

    RigBinding rig_;
    bool boundByName_ = false;
    bool restartOnEnable_ = false;
};

}  // namespace ko
