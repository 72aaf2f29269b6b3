#pragma once
#include "ads/youMyLike2.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// On the results panel: each time the results come up it puts the player's character beside
// them and, on every second results screen, one of three promotion banners in turn; a screen
// without a banner may ask the player to rate the game.
class ShowCcterlost : public engine::Component {
public:
    bool intshow = false;
    // Place in the twelve results screens of the banner cycle, from 1.
    int times = 1;
    // Scene editor: the three banners.
    engine::Ref<youMyLike2> BNR1, BNR2, BNR3;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The banner of this results screen, if any, and the step to the next screen's place.
    // True when a banner came up.
    bool showBannerByCadence();
};
