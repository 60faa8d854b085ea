#pragma once
// Settings for a subtree: its alpha multiplies down the tree, `interactable` false switches
// its buttons and fields off, `blocksRaycasts` false lets pointers through all of it. An alpha
// of 0 hides the subtree but, like any other alpha, does not let pointers through.
#include "platform/engine/engine.h"

namespace ko {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

namespace ui {
// The product of the enabled groups' alphas from the object up to its root.
float EffectiveAlpha(const GameObject& obj);
// Every enabled group from the object up lets its buttons work.
bool GroupsInteractable(const GameObject& obj);
// Active in the hierarchy and not faded out by a group.
bool IsVisible(const GameObject& obj);
}  // namespace ui

}  // namespace ko
