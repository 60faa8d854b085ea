#pragma once
// What the HUD reads from a mode's own controllers: the candy's progress, the tug of war's
// standing, the secret message's progress and the boss fight's health points. Each read is
// a slot that the mode's controller fills when it is created and empties when it is
// destroyed, the same life as the controller's static instance; an empty slot means the
// controller does not exist and the HUD skips that read.
//
//   class TugWarStageManager : public ko::Component {
//       HudModeRead<float> hudRead{HudModeReads::tugWarProgress, [this] { return GetProgress(); }};
//   };
#include <functional>
#include <optional>
#include <utility>

struct HudModeReads {
    // CandyLogic::AllProgress: tracing 70 %, piece taking 30 %.
    static inline std::function<float()> candyAllProgress;
    // TugWarStageManager::GetProgress: team One's share of the tug, 0..1.
    static inline std::function<float()> tugWarProgress;
};

// Fills a slot for as long as it lives; a member of the controller that provides the read.
template <typename T>
class HudModeRead {
public:
    HudModeRead(std::function<T()>& slot, std::function<T()> read) : slot_(slot) { slot_ = std::move(read); }
    ~HudModeRead() { slot_ = nullptr; }
    HudModeRead(const HudModeRead&) = delete;
    HudModeRead& operator=(const HudModeRead&) = delete;

private:
    std::function<T()>& slot_;
};
