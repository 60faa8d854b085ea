#pragma once
// The boot scene's loader: loads the home scene in the background behind a bar that moves at
// most one percent a frame, and lets the scene in only once the bar is full.
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class SceneLoader : public ko::Component {
public:
    static constexpr float kBarWidth = 1000.0f;
    static constexpr float kBarHeight = 70.0f;
    static constexpr float kMinBarFraction = 0.05f;  // never an empty bar

    std::string sceneName = "MainScene";
    ko::Ref<ko::Image> progressImg;  // its rectangle is sized to the progress
    ko::Ref<ko::Text> progressText;  // optional: the percentage
    std::shared_ptr<ko::AsyncOperation> async;
    unsigned int nowprocess = 0;  // the percentage shown

    void Start() override;
    void Update() override;

private:
    void ShowProgress();
};
