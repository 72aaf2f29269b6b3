#include "ui/ShowCcterlost.h"

#include "ads/RateUs.h"
#include "ui/UImanager.h"

void ShowCcterlost::Awake() { intshow = false; }

void ShowCcterlost::Start() { intshow = true; }

void ShowCcterlost::OnEnable() {
    if (!intshow) return;
    if (UImanager::uimanager) UImanager::uimanager->ShowCharacterLost(true);
    const bool bannerUp = showBannerByCadence();
    if (RateUs::Instance) RateUs::Instance->runFinished(bannerUp);
}

void ShowCcterlost::OnDisable() {
    if (UImanager::uimanager) UImanager::uimanager->ShowCharacterLost(false);
    // The panel is up while the scene is made and put away before the game starts; whether or
    // not this component has started by then, its next showing is a real results screen.
    intshow = true;
}

bool ShowCcterlost::showBannerByCadence() {
    bool shown = false;
    // Odd places show a banner, 1, 2, 3, 1, 2, 3; after the twelfth the cycle starts again.
    if (times % 2 == 1) {
        const engine::Ref<youMyLike2>* banners[] = {&BNR1, &BNR2, &BNR3};
        if (youMyLike2* banner = banners[(times / 2) % 3]->get()) {
            banner->ShowBNR();
            shown = banner->isShown();
        }
    }
    times = times == 12 ? 1 : times + 1;
    return shown;
}
