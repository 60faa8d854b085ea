#pragma once
// The candy's own line for what to do once a candy is chosen: the shared start tip cannot
// say it, so while the needle waits on a fresh shape this pill says "trace the groove". It
// bows out once the player has traced a little, when the pieces' gauge comes up and when the
// candy is decided.
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

class CandyTraceHint : public ko::Component {
public:
    ko::Ref<ko::GameObject> node;       // the pill
    ko::Ref<ko::GameObject> gaugeNode;  // the pieces' gauge: once it is up, the tracing is over
    float doneAt = 0.08f;               // tracing progress from which the player plainly knows

    // Whether the hint should be up now, from what the stage shows.
    bool Wanted() const;

    void Update() override;

private:
    bool shown_ = false;
    ko::Tween pop_;
};
