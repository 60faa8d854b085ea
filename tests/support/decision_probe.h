#pragma once
// What a match decides, as the bus tells it: every result with its time, and when the match
// started and timed out.
#include <vector>

#include "core/event_center.h"
#include "platform/engine/engine.h"

namespace test_support {

namespace bus = Pellion::Game::Common;

// Every StageComplete on the bus, with its time, and the start and time-out times.
class DecisionProbe {
public:
    DecisionProbe() {
        bus::EventCenter::AddListener(bus::EGameEvent::StageComplete, this, &DecisionProbe::OnComplete);
        bus::EventCenter::AddListener(bus::EGameEvent::eGameEvent_StartGame, this, &DecisionProbe::OnStart);
        bus::EventCenter::AddListener(bus::EGameEvent::eGameEvent_TimeOver, this, &DecisionProbe::OnTimeOver);
    }
    ~DecisionProbe() {
        bus::EventCenter::RemoveListener(bus::EGameEvent::StageComplete, this, &DecisionProbe::OnComplete);
        bus::EventCenter::RemoveListener(bus::EGameEvent::eGameEvent_StartGame, this,
                                         &DecisionProbe::OnStart);
        bus::EventCenter::RemoveListener(bus::EGameEvent::eGameEvent_TimeOver, this,
                                         &DecisionProbe::OnTimeOver);
    }
    DecisionProbe(const DecisionProbe&) = delete;
    DecisionProbe& operator=(const DecisionProbe&) = delete;

    std::vector<bool> results;
    std::vector<double> resultTimes;
    double startTime = -1;
    double timeOverTime = -1;

private:
    void OnComplete(bool isWin) {
        results.push_back(isWin);
        resultTimes.push_back(ko::Time::timeAsDouble());
    }
    void OnStart() { startTime = ko::Time::timeAsDouble(); }
    void OnTimeOver() { timeOverTime = ko::Time::timeAsDouble(); }
};

}  // namespace test_support
