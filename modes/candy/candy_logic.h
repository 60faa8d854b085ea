#pragma once
// The candy itself: when it first updates it finds its shape's outline by shooting rays out
// from its middle and puts a path node in the middle of the groove wherever a ray crosses it;
// the share of nodes the needle has touched is the tracing progress. It adds the breaking
// component and puts the needle at the start of the outline.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

class CandyBroken;

class CandyLogic : public ko::Component {
public:
    static inline CandyLogic* Instance = nullptr;
    static constexpr float kRayHeightOfNeedle = 1.3f;  // the needle starts lifted

    ko::Ref<ko::GameObject> candyCenterPoint;
    ko::Ref<ko::GameObject> modelBase;
    ko::Ref<ko::GameObject> modelCenter;
    ko::Ref<ko::GameObject> pathNodeParent;
    ko::ObjectTemplate pathNode;
    std::vector<ko::Ref<ko::GameObject>> pathNodeLogics;
    std::vector<std::string> allPathNodeNames;
    std::vector<std::string> touchPathNodeNames;
    ko::Vector3 firstPostion;
    float errorDistance = 0;
    ko::Ref<CandyBroken> candyBroken;
    bool isSuccess = false;

    // Tracing: 0.7 when 90 % of the nodes are touched (more above that until it is judged).
    float Progress() const;
    // Tracing and piece taking together, 0..1.
    float AllProgress() const;
    void SetResult(bool success, ko::Vector3 pos);
    void Initialize();
    void UnInitialize();
    void ShootRay360();
    void ShootRayRecursive(ko::Vector3 origin, ko::Vector3 direction, int d);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
