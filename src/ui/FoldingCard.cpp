/*
 * Recomputes the card's height every late update; an unset row counts as hidden.
 */
#include "ui/FoldingCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

void FoldingCard::LateUpdate() {
    if (auto* rect = gameObject().GetComponent<engine::UIRect>())
        rect->sizeDelta.y = row && row->activeSelf() ? height : height - fold;
}
