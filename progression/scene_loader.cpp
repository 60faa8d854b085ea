/*
 * Holds back the activation of a background load from the start and counts the shown percentage up
 * towards its progress, one step per Update, until 100 releases the scene.
 */
#include "progression/scene_loader.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

void SceneLoader::Start() {
    async = ko::SceneManager::LoadSceneAsync(sceneName);
    if (async) async->allowSceneActivation = false;
    ShowProgress();
}

void SceneLoader::Update() {
    if (!async || async->isDone()) return;
    float progress = async->progress();
    // Progress 0.5 gives a target of 50, while 0.9 already counts as 100.
    unsigned int target = progress >= 0.9f ? 100u : static_cast<unsigned int>(progress * 100.0f);
    if (nowprocess < target) ++nowprocess;
    ShowProgress();
    if (nowprocess >= 100) async->allowSceneActivation = true;
}

void SceneLoader::ShowProgress() {
    if (progressImg) {
        if (auto* rect = progressImg->GetComponent<ko::RectTransform>()) {
            // Up to 5 percent the bar stays 50 wide.
            float fraction = std::max(kMinBarFraction, static_cast<float>(nowprocess) / 100.0f);
            rect->sizeDelta = {fraction * kBarWidth, kBarHeight};
        }
    }
    if (progressText) progressText->text = ko::Format("{0}%", nowprocess);
}
