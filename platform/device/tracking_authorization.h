#pragma once
// The phone platform's permission to track the user for advertising. The desktop has no such
// permission: the status is always 0 (not determined) and a request does nothing. Tests can
// pretend another status to see what the game does with it.
#include <optional>

namespace ko {

class TrackingAuthorization {
public:
    TrackingAuthorization() = delete;

    // The platform's numbers: 0 not determined, 1 restricted, 2 denied, 3 authorized.
    static int GetStatus();
    // Asks the user; nothing happens on the desktop (the request is only counted).
    static void Request();
    static int RequestCount();

    // Makes GetStatus answer `status` until cleared with nullopt.
    static void SetStatusOverride(std::optional<int> status);
};

}  // namespace ko
