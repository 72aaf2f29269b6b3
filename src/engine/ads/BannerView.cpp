/*
 * Keeps the wish to be shown apart from the load state, so Show and Hide only flip a flag and
 * visibility follows from both.
 */
#include "engine/ads/BannerView.h"

namespace engine::ads {
namespace {

// Gives "size=320x50 position=top" for a standard banner at the top, and "size=smart" in place of
// the numbers for a full-width one.
std::string describe(AdSize size, AdPosition position) {
    const std::string sizeText =
        size.fullWidth ? "smart" : std::to_string(size.width) + "x" + std::to_string(size.height);
    return "size=" + sizeText + " position=" + (position == AdPosition::Top ? "top" : "bottom");
}

}  // namespace

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : Advert(AdFormat::Banner, std::move(unitId), describe(size, position)), size_(size), position_(position) {}

void BannerView::Show() { setShown(true, "Show"); }
void BannerView::Hide() { setShown(false, "Hide"); }

void BannerView::setShown(bool shown, std::string_view call) {
    if (IsDestroyed()) {
        record(call, "ignored: destroyed");
        return;
    }
    shown_ = shown;
    record(call);
}

}  // namespace engine::ads
