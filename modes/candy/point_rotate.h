#pragma once
// The piece-taking gauge: a pointer swings across a dial; the player stops it with the button.
// Where it stops costs penalty points (nothing near the middle, more towards the ends) and
// picks the zone set of the next piece; three points break the shape.
#include <map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

class PointRotate : public ko::Component {
public:
    static constexpr float kSwing = 60.0f;      // degrees either way
    static constexpr float kSwingSpeed = 5.0f;  // radians of the sine per second

    int point = 0;
    int dif = 0;
    std::vector<ko::Ref<ko::Image>> mBgImage;  // one zone picture per zone set
    ko::Ref<ko::RectTransform> mPoint;
    float curTime = 0;
    bool startRotate = false;
    ko::Ref<ko::GameObject> pointNode;
    ko::Ref<ko::Button> pointStopBtn;
    std::map<int, std::vector<float>> difPiontDic;

    void Init();
    void RotateEnd();
    bool CheckPoint();
    void HideNode(bool isSuccess);
    // The pointer's signed deflection, -60..60 degrees.
    float Deflection() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};
