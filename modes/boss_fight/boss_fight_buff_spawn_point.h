#pragma once
// A place on the track where a pick-up may lie. At the scene's start it draws from the stage
// controller's generator: nine in ten get a pick-up, seven in ten of those a health one,
// the rest a harmful one. The point then rides under the pick-up, so collecting the pick-up
// takes the point and its shadow away with it.
#include "platform/engine/object.h"

class BossFightBuffSpawnPoint : public ko::Component {
public:
    static constexpr const char* kAddTemplate = "Prefab/Mode/Mode10BossFight/Hp_Res_Add";
    static constexpr const char* kReduceTemplate = "Prefab/Mode/Mode10BossFight/Hp_Res_Reduce";

    ko::Ref<ko::GameObject> shadowObj;

    // The pick-up placed here, if any.
    ko::GameObject* pickUp() const { return pickUp_.get(); }

    void Start() override;

private:
    ko::Ref<ko::GameObject> pickUp_;
};
