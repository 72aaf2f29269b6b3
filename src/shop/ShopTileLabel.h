#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

// The line under a shop tile's name, kept to the save data: the item's price while it is for
// sale, "OWNED" once it is bought, "SELECTED" while it is the one in use. The tile is named by
// the item's key.
class ShopTileLabel : public engine::Component {
public:
    static constexpr const char* kOwned = "OWNED";
    static constexpr const char* kSelected = "SELECTED";

    engine::Ref<engine::GameObject> price;  // the coin and the price
    engine::Ref<engine::Text> state;        // "OWNED" or "SELECTED", in place of the price
    engine::Color ownedColor, selectedColor;

    void Update() override;
};
