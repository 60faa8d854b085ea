#pragma once
// The description of a character's animation: parameters, named states with their motions,
// and transitions that fire on parameters, triggers and exit times. Content writes one per
// character template and shares it between every instance (it is never changed while in use).
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("IsDead", AnimatorParameterType::Bool);
//   c->AddState("Idle", humanoid::Idle);  // the first state is the entry state
//   c->AddState("Run", humanoid::Run).blendParameter = "RandomAction";
//   c->AddTransition("Idle", "Run").When(AnimatorConditionMode::Greater, "HorizontalSpeed", 0.1f);
//   c->AddAnyStateTransition("Dead").When(AnimatorConditionMode::If, "IsDead");
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/pose.h"

namespace ko {

enum class AnimatorParameterType : uint8_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

enum class AnimatorConditionMode : uint8_t {
    If = 1,     // bool true / trigger set
    IfNot = 2,  // bool false
    Greater = 3,
    Less = 4,
    Equals = 6,  // int (or float) equal to the threshold
    NotEqual = 7,
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: non-zero is true
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    Motion motion;               // empty: the rest pose
    float length = 1.0f;         // seconds of one pass; normalized time counts these
    float speed = 1.0f;          // multiplies the animator's playback speed
    std::string speedParameter;  // a float parameter that multiplies `speed` too, or empty
    std::string blendParameter;  // a float parameter handed to the motion, or empty
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    std::optional<float> exitTime;              // the source's normalized time it waits for
    float duration = 0.15f;                     // cross-fade, seconds
    float offset = 0;                           // normalized time the destination starts at
    bool canTransitionToSelf = false;           // any-state transitions only

    AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalized) {
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& Offset(float normalized) {
        offset = normalized;
        return *this;
    }
};

class AnimatorController {
public:
    std::string name;
    std::string entryState;  // empty: the first state

    // The Add functions return the new entry for tweaking; it stays valid until the next Add.
    AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    // A state with a motion and the length of one pass of it.
    AnimatorState& AddState(std::string name, Motion motion = {}, float length = 1.0f);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const AnimatorState* FindState(std::string_view name) const;
    int StateIndex(std::string_view name) const;  // -1 when there is none
    int EntryStateIndex() const;                  // -1 for a controller without states

    // Problems a content author would want to hear about (unknown states in transitions,
    // duplicate names, non-positive lengths); empty when the description is sound.
    std::vector<std::string> Validate() const;

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace ko
