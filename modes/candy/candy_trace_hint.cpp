/*
 * Polls the stage every frame and animates the hint when the answer changes, growing it in or
 * shrinking it out.
 */
#include "modes/candy/candy_trace_hint.h"

#include "modes/candy/candy_logic.h"
#include "modes/candy/candy_stage_logic.h"
#include "modes/candy/candy_stage_manager.h"
#include "platform/tween/tweens.h"

bool CandyTraceHint::Wanted() const {
    const CandyStageManager* stage = CandyStageManager::instance;
    const CandyStageLogic* judge = CandyStageLogic::instance;
    const CandyLogic* candy = CandyLogic::Instance;
    if (!stage || !stage->isGaming || !judge || judge->gameState != GameState::GameRunning || !candy)
        return false;
    if (candy->isSuccess || candy->Progress() >= doneAt) return false;
    return !(gaugeNode && gaugeNode->activeInHierarchy());
}

void CandyTraceHint::Update() {
    bool want = Wanted();
    // A missing node returns before shown_ changes, so the hint can still appear once a node is
    // set.
    if (want == shown_ || !node) return;
    shown_ = want;
    ko::Transform& t = node->transform();
    // Stops a running shrink, whose completion would hide the hint just shown again.
    pop_.Kill();
    if (want) {
        node->SetActive(true);
        t.SetLocalScale({0.6f, 0.6f, 1});
        pop_ = ko::tween::Scale(t, ko::Vector3::one(), 0.3f).SetEase(ko::Ease::OutQuad);
    } else {
        // The callback holds its own reference instead of this component, and checks that the node
        // still exists.
        ko::Ref<ko::GameObject> pill = node;
        pop_ = ko::tween::Scale(t, {0.01f, 0.01f, 1}, 0.2f).SetEase(ko::Ease::InQuad).OnComplete([pill] {
            if (pill) pill->SetActive(false);
        });
    }
}
