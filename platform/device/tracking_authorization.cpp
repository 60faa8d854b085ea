/*
 * Answers the status from an optional override, or 0 without one, and counts requests, both in a
 * single state shared by the process.
 */
#include "platform/device/tracking_authorization.h"

namespace ko {

namespace {

struct TrackingState {
    std::optional<int> statusOverride;
    int requests = 0;
};

TrackingState& State() {
    static TrackingState state;
    return state;
}

}  // namespace

int TrackingAuthorization::GetStatus() {
    return State().statusOverride.value_or(0);
}

void TrackingAuthorization::Request() {
    // The status stays as it was.
    ++State().requests;
}

int TrackingAuthorization::RequestCount() {
    return State().requests;
}

void TrackingAuthorization::SetStatusOverride(std::optional<int> status) {
    State().statusOverride = status;
}

}  // namespace ko
