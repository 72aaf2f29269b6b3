/*
 * Each frame derives the tile's line afresh from Canvatbuyshop::standing, so purchases need no
 * notification.
 */
#include "shop/ShopTileLabel.h"

#include "engine/core/Show.h"
#include "shop/Canvatbuyshop.h"

void ShopTileLabel::Update() {
    using Standing = Canvatbuyshop::Standing;
    const std::optional<Standing> now = Canvatbuyshop::standing(gameObject().name);
    // An unknown key or absent save data counts as unowned and shows the price.
    const bool owned = now && *now != Standing::ForSale;
    engine::show(price, !owned);
    engine::show(state, owned);
    if (owned && state) {
        const bool selected = *now == Standing::Selected;
        state->text = selected ? kSelected : kOwned;
        state->color = selected ? selectedColor : ownedColor;
    }
}
