#pragma once
// A brief mark in the window's lower right corner for every haptic pulse that no device
// played: the desktop's stand-in for a phone's buzz. It grows with the pulse's strength and
// fades out a moment after the pulse ends. It sits on a canvas of its own, survives scene
// loads, and is made on the first such pulse once the window exists.
#include "platform/engine/engine.h"

namespace ko {

class Image;

class HapticMark : public Component {
public:
    static constexpr int kSortingOrder = 29000;
    // How long the mark stays after its pulse has ended.
    static constexpr float kLinger = 0.15f;

    // The mark of the current engine, made when there is none.
    static HapticMark& Ensure();

    void Awake() override;
    void LateUpdate() override;

    bool shown() const;

private:
    Ref<Image> dot_;
};

}  // namespace ko
