/*
 * Runs the dial one swing at a time. InitRotatePoint resets and shows it, Update moves the pointer
 * along a sine, and a stop by button or Space scores the angle and broadcasts TakeProcessOver,
 * true while the shape still holds. The penalty total and the zone set carry over from swing to
 * swing until StageComplete clears them.
 */
#include "modes/candy/point_rotate.h"

#include <cmath>

#include "core/event_center.h"
#include "platform/input/input.h"
#include "platform/tween/tweens.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void PointRotate::Start() {
    // Each row holds ascending upper limits in degrees for one zone set. The last limit, 61, lies
    // above the 60 degree swing, so a stop at full deflection still finds a zone.
    difPiontDic = {{0, {34, 61, 61}}, {1, {22, 45, 61}}, {2, {11, 34, 61}}};
    EventCenter::AddListener(EGameEvent::InitRotatePoint, this, &PointRotate::Init);
    EventCenter::AddListener(EGameEvent::StageComplete, this, &PointRotate::HideNode);
    listening_ = true;
    if (pointStopBtn) pointStopBtn->onClick.Connect([this] { RotateEnd(); });
}

void PointRotate::OnDestroy() {
    // Without Start there are no listeners to remove.
    if (!listening_) return;
    EventCenter::RemoveListener(EGameEvent::InitRotatePoint, this, &PointRotate::Init);
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &PointRotate::HideNode);
}

void PointRotate::Init() {
    // A zone picture is a dial with its zones drawn on children: the whole picture goes.
    for (size_t i = 0; i < mBgImage.size(); ++i)
        if (mBgImage[i]) mBgImage[i]->gameObject().SetActive(static_cast<int>(i) == dif);
    // Upright matches the sine at time zero, so the pointer leaves the middle without a jump.
    if (mPoint) mPoint->transform().SetLocalRotation(ko::Quaternion::identity());
    curTime = 0;
    startRotate = true;
    if (pointNode) {
        pointNode->SetActive(true);
        // The panel pops up from the thumb's corner rather than appearing.
        pointNode->transform().SetLocalScale({0.6f, 0.6f, 1});
        ko::tween::Scale(pointNode->transform(), ko::Vector3::one(), 0.2f).SetEase(ko::Ease::OutQuad);
    }
}

void PointRotate::Update() {
    if (!startRotate) return;
    curTime += ko::Time::deltaTime();
    if (mPoint) mPoint->transform().SetLocalEulerAngles({0, 0, -kSwing * std::sin(kSwingSpeed * curTime)});
    // Space stops it too, as the button does.
    if (ko::Input::GetKeyDown(ko::Key::Space)) RotateEnd();
}

float PointRotate::Deflection() const {
    if (!mPoint) return 0;
    // Folds the angle into a signed one, so 330 reads as -30.
    return ko::mathf::DeltaAngle(0, mPoint->transform().localEulerAngles().z);
}

void PointRotate::RotateEnd() {
    // A second stop in the same swing does nothing, so a swing is scored once.
    if (!startRotate) return;
    startRotate = false;
    EventCenter::Broadcast(EGameEvent::TakeProcessOver, CheckPoint());
}

// The index of the first limit above the deflection is both the penalty and the next zone set.
// With set 0 and a stop at 40 degrees, 34 fails and 61 passes, so point gains 1 and dif becomes 1.
// The limits are strict: exactly 34 also falls in the second zone.
bool PointRotate::CheckPoint() {
    float a = std::fabs(Deflection());
    const std::vector<float>& limits = difPiontDic[dif];
    for (size_t k = 0; k < limits.size(); ++k) {
        if (limits[k] > a) {
            point += static_cast<int>(k);
            dif = static_cast<int>(k);
            break;
        }
    }
    return point < 3;
}

void PointRotate::HideNode(bool /*isSuccess*/) {
    startRotate = false;
    if (pointNode) pointNode->SetActive(false);
    point = 0;
    dif = 0;
}
