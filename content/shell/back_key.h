#pragma once
// Escape (or the phone's back button) does what a player expects on each screen: in a match
// it asks whether to leave (and a second press keeps playing), at home it closes the panel on
// top. One router for the whole run, made with the app-wide controllers.
#include "platform/engine/engine.h"
#include "platform/engine/signal.h"

namespace shell_content {

class BackKeyRouter : public ko::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // What one press does now; false when it changes nothing.
    static bool Back();

private:
    ko::SignalToken token_ = 0;
};

}  // namespace shell_content
