#pragma once
// The first-launch guide: four step markers shown one after another as the player does what
// each one points at. OnBaseSelected(index) reports what the player did; the step moves on
// only when that is what the current step asks for (index 0 at step 1, 1 at steps 2 and 3,
// 2 at step 4, which hides the last marker).
#include "platform/engine/engine.h"

class UIGuideDirector : public ko::Component {
public:
    ko::Ref<ko::GameObject> guideCanvas;
    ko::Ref<ko::GameObject> stepSign1, stepSign2, stepSign3, stepSign4;
    int curStep = 1;

    // Shows the guide while the candy level is still the first one.
    void GuideCanvasChk();
    void OnBaseSelected(int index);

    // The guide is up.
    bool IsShown() const;
};
