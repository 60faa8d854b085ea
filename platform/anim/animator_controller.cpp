/*
 * Stores an animation's parameters, states and transitions in the order they were added, and looks
 * states up by name. The links between them are plain names that the Add calls accept unchecked,
 * so a transition may be added before the states it mentions. Validate is where those names are
 * compared with what exists, so it gives a true answer only once everything has been added.
 */
#include "platform/anim/animator_controller.h"

#include <set>

#include "platform/engine/format.h"

namespace ko {

AnimatorParameter& AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type,
                                                    float defaultValue) {
    // Declaring a name again updates the entry in place: adding "Speed" with default 0 and then
    // with default 1 leaves one parameter at its old position with default 1.
    for (auto& p : parameters_)
        if (p.name == paramName) {
            p.type = type;
            p.defaultValue = defaultValue;
            return p;
        }
    parameters_.push_back({std::move(paramName), type, defaultValue});
    return parameters_.back();
}

AnimatorState& AnimatorController::AddState(std::string stateName, Motion motion, float length) {
    AnimatorState s;
    s.name = std::move(stateName);
    s.motion = std::move(motion);
    s.length = length;
    states_.push_back(std::move(s));
    return states_.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    return AddTransition("", std::move(to));
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    int i = StateIndex(stateName);
    return i < 0 ? nullptr : &states_[static_cast<size_t>(i)];
}

// The first match wins, so of two states with the same name only the earlier one can be found by
// name.
int AnimatorController::StateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::EntryStateIndex() const {
    if (states_.empty()) return -1;
    if (entryState.empty()) return 0;
    int i = StateIndex(entryState);
    // An entry name that matches no state falls back to the first state, so -1 is left to mean
    // that there are no states at all.
    return i < 0 ? 0 : i;
}

std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> problems;
    // The views borrow the names held in states_, which stays unchanged while the set lives.
    std::set<std::string_view> seen;
    for (const auto& s : states_) {
        if (!seen.insert(s.name).second) problems.push_back(Format("state '{0}' is defined twice", s.name));
        // Written as a negated comparison so that a NaN length is reported too; `length <= 0`
        // would let it through.
        if (!(s.length > 0)) problems.push_back(Format("state '{0}' has a length of {1}", s.name, s.length));
    }
    if (!entryState.empty() && StateIndex(entryState) < 0)
        problems.push_back(Format("entry state '{0}' does not exist", entryState));
    for (const auto& t : transitions_) {
        if (!t.from.empty() && StateIndex(t.from) < 0)
            problems.push_back(Format("transition from unknown state '{0}'", t.from));
        if (StateIndex(t.to) < 0) problems.push_back(Format("transition to unknown state '{0}'", t.to));
        for (const auto& c : t.conditions) {
            bool declared = false;
            for (const auto& p : parameters_) declared = declared || p.name == c.parameter;
            if (!declared)
                problems.push_back(Format("transition to '{0}' tests undeclared '{1}'", t.to, c.parameter));
        }
    }
    return problems;
}

}  // namespace ko
