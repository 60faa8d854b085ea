/*
 * Chooses which marbles carry a tag and keeps each tag on its marble's screen position. It runs in
 * LateUpdate and reads the stage's marbles afresh each time, so a tag can move to a better marble.
 * Passing no marble to Place hides the tag.
 */
#include "modes/marble_wall/marble_tags.h"

#include "modes/marble_kit/marble_roll.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"

ko::GameObject* MarbleTags::YourBest() const {
    ko::GameObject* best = nullptr;
    if (!stage) return best;
    for (const auto& marble : stage->shotMarbles()) {
        if (!marble) continue;
        auto* roll = marble->GetComponent<MarbleRoll>();
        if (!roll || !roll->AtRest()) continue;
        // On equal x the earlier shot keeps the tag.
        if (!best || marble->transform().position().x > best->transform().position().x) best = marble.get();
    }
    return best;
}

void MarbleTags::LateUpdate() {
    if (!stage) return;
    // The enemy's marble gets its tag once the camera has turned to the lane.
    const bool shooting = stage->curMarble || !stage->shotMarbles().empty();
    if (theirs) Place(*theirs, shooting ? stage->enemyMarble.get() : nullptr);
    if (yours) Place(*yours, YourBest());
}

void MarbleTags::Place(ko::RectTransform& tag, const ko::GameObject* marble) {
    ko::GameObject& obj = tag.gameObject();
    ko::Camera* camera = ko::Camera::main();
    bool show = marble && camera;
    ko::Vector3 at;
    if (show) {
        at = marble->transform().position() + ko::Vector3{0, lift, 0};
        ko::Vector3 toTag = at - camera->transform().position();
        // A point behind the camera has no sensible screen position, so its tag is hidden.
        show = ko::Vector3::Dot(camera->transform().forward(), toTag) > 0;
    }
    if (!show) {
        obj.SetActive(false);
        return;
    }
    // Only a hidden tag pops in; one already showing just follows its marble.
    if (!obj.activeSelf()) {
        obj.SetActive(true);
        obj.transform().SetLocalScale({0.5f, 0.5f, 1});
        ko::tween::Scale(obj.transform(), ko::Vector3::one(), 0.25f).SetEase(ko::Ease::OutQuad);
    }
    ko::Vector3 screen = camera->WorldToScreenPoint(at);
    tag.SetScreenPosition({screen.x, screen.y});
}
