/*
 * Walks the guide through its four markers by matching each reported index against curStep, so a
 * report that does not fit the current step changes nothing.
 */
#include "progression/ui_guide_director.h"

#include "core/user_data_controller.h"

using ko::SetShown;

void UIGuideDirector::GuideCanvasChk() {
    if (UserDataController::GetLv() == 1) SetShown(guideCanvas, true);
}

bool UIGuideDirector::IsShown() const {
    return guideCanvas && guideCanvas->activeInHierarchy();
}

void UIGuideDirector::OnBaseSelected(int index) {
    if (index == 0 && curStep == 1) {
        SetShown(stepSign1, false);
        SetShown(stepSign2, true);
        curStep = 2;
    } else if (index == 1 && curStep == 2) {
        // Only one branch runs per call, so index 1 must be reported twice to get from step 2 to
        // step 4.
        SetShown(stepSign2, false);
        SetShown(stepSign3, true);
        curStep = 3;
    } else if (index == 1 && curStep == 3) {
        SetShown(stepSign3, false);
        SetShown(stepSign4, true);
        curStep = 4;
    } else if (index == 2 && curStep == 4) {
        SetShown(stepSign4, false);
    }
}
