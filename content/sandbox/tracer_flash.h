#pragma once
// A shot tracer that flashes now and then from the watch post to one of the runners: a line
// that shows for a moment and goes out again.
#include "platform/engine/engine.h"
#include "platform/render/line_renderer.h"

namespace sandbox {

class TracerFlash : public ko::Component {
public:
    ko::Vector3 muzzle;     // where every tracer starts (world)
    float minPause = 1.0f;  // seconds between flashes, drawn anew each time
    float maxPause = 2.5f;
    float showSeconds = 0.15f;

    int flashCount() const { return flashes_; }
    bool showing() const;

    void Start() override;

private:
    ko::Routine Flashing();
    ko::Vector3 PickTarget();

    ko::Ref<ko::LineRenderer> line_;
    ko::SeededRandom random_;
    int flashes_ = 0;
};

}  // namespace sandbox
