#pragma once
// A generic event record: an id with named parameters of any type.
#include <any>
#include <cstddef>
#include <map>
#include <string>

#include "core/e_game_event.h"

namespace Pellion::Game::Common {

class CEvent {
public:
    CEvent() = default;
    explicit CEvent(EGameEvent id) : eventId(id) {}

    EGameEvent GetEventId() const { return eventId; }

    // Replaces an earlier value of the same name.
    void AddParam(const std::string& name, std::any value);
    // Empty when the name is absent.
    std::any GetParam(const std::string& name) const;
    bool HasParam(const std::string& name) const;
    std::size_t GetParamCount() const { return paramList.size(); }
    std::map<std::string, std::any>& GetParamList() { return paramList; }
    const std::map<std::string, std::any>& GetParamList() const { return paramList; }

    EGameEvent eventId{0};
    std::map<std::string, std::any> paramList;
};

}  // namespace Pellion::Game::Common
