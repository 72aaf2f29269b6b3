#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A shop tile's focus: while its animator's "open" is true the tile grows a little and its rim
// glows; "close" brings it back to rest. Eased on real time, so it moves the same in any menu.
class ShopTileAnimation : public engine::Component {
public:
    float grow = 0.06f;              // extra size when enlarged, a fraction of the rest size
    float seconds = 0.15f;           // time to enlarge or settle
    engine::Color glow{1, 0.77f, 0, 1};  // the rim's colour when enlarged

    void Start() override;
    void Update() override;

    bool enlarged() const { return t_ >= 1; }

private:
    void apply();
    engine::Vector2 restSize_{0, 0};
    engine::Color restColor_{1, 1, 1, 1};
    float t_ = 0;
};
