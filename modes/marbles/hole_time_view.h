#pragma once
// The hole's count on screen: how long marbles have lain in the hole of the 2 s that win,
// as a line and a bar that fills. It comes up with the first marble at the line, pops each
// time a marble drops in and turns gold when the hole has held it long enough.
#include "modes/marble_kit/marble_stage_base.h"
#include "modes/marbles/center_hole_logic.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class HoleTimeView : public ko::Component {
public:
    ko::Ref<MarbleStageBase> stage;
    ko::Ref<CenterHoleLogic> hole;
    ko::Ref<ko::GameObject> node;
    ko::Ref<ko::Text> text;
    ko::Ref<ko::Image> fill;

    // "In the hole: 1.4 / 2 s" in the current language; the time to a tenth, never past 2.
    static std::string Line(float seconds);

    void Update() override;

private:
    bool shown_ = false;
    bool holding_ = false;
    float lastSeconds_ = -1;
    ko::Tween pop_;
};
