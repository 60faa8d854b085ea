#pragma once
// The answering clock on the match's interface: from the match start to its decision it
// shows the stage's answering time left, truncated to whole seconds, as "mm:ss". The HUD's
// own match clock is hidden in this mode, so the pill takes its place at the top.
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/text.h"

class GuessOrderTimeUpdate : public ko::Component {
public:
    ko::Ref<ko::Text> timeText;
    ko::Ref<ko::GameObject> timeNode;  // the pill around the text, shown while the clock shows
    // A pause badge beside the pill, up while the clock stands still (the lamps show, the
    // camera turns), so the greyed digits say why.
    ko::Ref<ko::GameObject> pauseMark;
    float warnBelow = 10;  // seconds left from which the clock turns red

    // 29.9 s -> "00:29".
    static std::string TimeText(float leftTime);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void StartGame();
    void StageComplete(bool isWin);

    bool showing_ = false;
};
