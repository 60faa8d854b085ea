/*
 * Combines the canvas groups that affect an object by walking from the object itself up through
 * its parents.
 */
#include "platform/ui/canvas_group.h"

namespace ko::ui {

float EffectiveAlpha(const GameObject& obj) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25. Clamping each factor stops an alpha of 2 from undoing a
    // parent's fade.
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled()) alpha *= mathf::Clamp01(g->alpha);
    return alpha;
}

bool GroupsInteractable(const GameObject& obj) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool IsVisible(const GameObject& obj) {
    return obj.activeInHierarchy() && EffectiveAlpha(obj) > 0.0f;
}

}  // namespace ko::ui
