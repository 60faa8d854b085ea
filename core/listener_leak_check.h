#pragma once
// Finds listeners left on the process-wide bus by components that were destroyed: the one
// mistake the bus cannot catch itself (a forgotten RemoveListener keeps calling a dead object).
#include <vector>

#include "core/e_game_event.h"

struct ListenerLeak {
    Pellion::Game::Common::EGameEvent id;
    const void* target;
};

// `destroyed`: addresses of components destroyed since the listeners were registered;
// `live`: addresses of the components alive now (a new one may sit where an old one was).
std::vector<ListenerLeak> FindListenersOfDestroyedComponents(const std::vector<const void*>& destroyed,
                                                             const std::vector<const void*>& live);
