#pragma once
// The two jump buttons in the lower third: hidden until the match starts and again once the
// local player's match is decided. A press gives a soft haptic and jumps the local player to
// that side. The arrow keys (and A / D) press them too.
#include "platform/engine/engine.h"
#include "platform/ui/button.h"

class CrossBridgeDIrControl : public ko::Component {
public:
    ko::Ref<ko::Button> leftBtn, rightBtn;

    void StartGame();
    void OnStageComplete(bool isWin);
    void LeftBtnClick();
    void RightBtnClick();
    bool IsShown() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(bool on);
    void Pop(ko::Button& button);
};
