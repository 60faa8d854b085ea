/*
 * Keeps event parameters in a map by name; a lookup hands out a copy, so changing the result
 * leaves the event untouched.
 */
#include "core/c_event.h"

#include <utility>

namespace Pellion::Game::Common {

void CEvent::AddParam(const std::string& name, std::any value) {
    paramList[name] = std::move(value);
}

std::any CEvent::GetParam(const std::string& name) const {
    auto it = paramList.find(name);
    return it == paramList.end() ? std::any() : it->second;
}

// Tells a stored empty value from an absent name, which GetParam cannot.
bool CEvent::HasParam(const std::string& name) const {
    return paramList.contains(name);
}

}  // namespace Pellion::Game::Common
