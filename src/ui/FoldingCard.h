#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// A card that closes up over one of its rows while that row is hidden: the card is shorter by
// the row's room, so the rows laid out from its top and from its bottom meet with no gap.
class FoldingCard : public engine::Component {
public:
    engine::Ref<engine::GameObject> row;
    float height = 0;  // the card's height with the row, in reference pixels
    float fold = 0;    // the room the row takes, its spacing included

    void LateUpdate() override;
};
