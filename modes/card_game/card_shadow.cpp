/*
 * Keeps the shadow on the ground straight below the card and scales it with height, from 0.85 at
 * the ground to 1.2 at fullHeight and above.
 */
#include "modes/card_game/card_shadow.h"

#include <algorithm>

void CardShadow::LateUpdate() {
    if (!card) return;
    bool shown = card->gameObject().activeInHierarchy();
    // Only the children are switched: were this object itself inactive, LateUpdate would not run
    // to show the shadow again.
    for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i).gameObject().SetActive(shown);
    if (!shown) return;
    ko::Vector3 at = card->position();
    float height = std::clamp((at.y - groundY) / std::max(0.01f, fullHeight), 0.0f, 1.0f);
    transform().SetPosition({at.x, groundY, at.z});
    float spread = 0.85f + 0.35f * height;  // a high card throws a wider, fainter shadow
    transform().SetLocalScale({spread, 1, spread});
}
