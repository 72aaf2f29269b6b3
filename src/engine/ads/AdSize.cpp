/*
 * Makes a size concrete for a given screen, so a smart banner on a 360x640 screen becomes 360x50.
 */
#include "engine/ads/AdSize.h"

namespace engine::ads {

AdSize AdSize::onScreen(int screenWidth, int screenHeight) const {
    if (!fullWidth) return {width, height, false};
    const int bannerHeight = screenHeight <= 400 ? 32 : screenHeight <= 720 ? 50 : 90;
    return {screenWidth, bannerHeight, false};
}

}  // namespace engine::ads
