#pragma once
// A table of the candy room: its top takes one of the three table materials at random.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"

class TableManager : public ko::Component {
public:
    std::vector<ko::Ref<ko::Transform>> seatTrans;
    std::vector<ko::Ref<ko::Transform>> curtanTrans;
    ko::Ref<ko::MeshRenderer> meshRenderer;

    void Start() override;
};
