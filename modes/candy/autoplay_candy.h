#pragma once
// The built-in candy player. It plays through the real input path, as a finger would: it taps
// one of the covered candies, then presses and drags to steer the needle along the groove it
// sees (the path nodes' places, in the order a steady hand follows the line), with a small
// human wobble and a fresh grip when its finger nears the screen's edge, and at last it stops
// each gauge swing with the button while the pointer is inside the zone shown.
#include <vector>

#include "modes/candy/point_rotate.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_search.h"

class CandyAutoplay : public ko::Component {
public:
    static constexpr int kFinger = 8;

    float speed = 230.0f;       // pixels per second along the groove
    float wobble = 1.4f;        // pixels either side of the line
    float watchSeconds = 0.6f;  // how long it watches a swing before it tries to stop it

    static CandyAutoplay& Attach();

    void Update() override;
    void OnDisable() override;

private:
    void Choose();
    void Trace();
    void StopGauge();
    void Press(ko::Vector2 at);
    void Release();
    void PlanTour();

    ko::SeededRandom random_;
    std::vector<ko::Vector3> tour_;
    size_t next_ = 0;
    bool planned_ = false;
    bool pressing_ = false;
    ko::Vector2 finger_;
    float phase_ = 0;
    double chooseSeenAt_ = -1;
    double lastChoiceTap_ = -1;
    double gaugeSeenAt_ = -1;
    bool gaugeTapped_ = false;
    ko::SceneSearch<PointRotate> gauges_;
};
