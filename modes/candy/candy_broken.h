#pragma once
// Breaking the candy once the judge has decided. A failed tracing cracks the whole candy into
// cells and pushes apart the pieces where the needle last was. A finished one splits the body
// into a few wedges that the player takes away one by one, each after a stop of the gauge;
// when the last is gone the shape rises out of the candy.
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/fracture/mesh_shatter.h"
#include "platform/physics/physics.h"

class CandyLogic;

class CandyBroken : public ko::Component {
public:
    ko::Ref<ko::MeshShatter> baseModelBroken, centerModelBroken;
    ko::Ref<CandyLogic> mCandyLogic;
    int index = 0;
    bool isOver = false;
    ko::RaycastHit hit;
    float moveTime = 0;

    // The piece taking's share of the progress: 0.3 × pieces taken ÷ pieces.
    float GetProcess() const;
    void SetResult(bool isSuccess, ko::Vector3 pos);
    void Init(bool isSuccess);
    void HandTake();
    void TakeProcessOver(bool result);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ko::Routine Move(ko::Ref<ko::Transform> target, float speed, ko::Vector3 direction);
    ko::Routine HideLater(ko::Ref<ko::GameObject> piece, float seconds);
    void Push(ko::GameObject& piece);
    void Crack(ko::Vector3 pos);
    void PlaySound(std::string_view clip);
};
