/*
 * Places the simulated network's adverts on the screen, draws them, and turns taps and the back
 * key into clicks and closes. layout() asks Network afresh on each call, and the pointer handling
 * and paint() share its rectangles, so what is drawn is what can be hit. Kept between calls are
 * the screen size, the video clock that update() advances and the captured press. setScreen() has
 * to follow window changes, since layout() goes by its size. Coordinates are pixels with y up.
 */
#include "platform/AdOverlay.h"

#include <algorithm>
#include <string>

#include "platform/UiPainter.h"

namespace platform {
namespace {

using engine::Rect;
using engine::ads::AdFormat;
using engine::ads::Network;

bool isVideo(const std::optional<engine::ads::ShownAdvert>& shown) {
    return shown && shown->format == AdFormat::RewardedVideo;
}

}  // namespace

void AdOverlay::setScreen(int width, int height, float pointScale) {
    width_ = width;
    height_ = height;
    // layout() divides by the scale, so zero or less becomes 1.
    pointScale_ = pointScale > 0 ? pointScale : 1;
}

AdOverlay::Layout AdOverlay::layout() const {
    Layout out;
    const auto w = static_cast<float>(width_), h = static_cast<float>(height_);
    const int pointsWide = static_cast<int>(w / pointScale_), pointsHigh = static_cast<int>(h / pointScale_);
    for (const auto& banner : Network::visibleBanners()) {
        const engine::ads::AdSize size = banner.size.onScreen(pointsWide, pointsHigh);
        // A size of 320 x 50 points at scale 2 becomes 640 x 100 pixels; on a 1280 x 720 screen it
        // starts at x 320, with y 620 at the top edge or 0 at the bottom. Only the width is cut to
        // the screen.
        const float bw = std::min(w, static_cast<float>(size.width) * pointScale_);
        const float bh = static_cast<float>(size.height) * pointScale_;
        const float y = banner.position == engine::ads::AdPosition::Top ? h - bh : 0;
        out.banners.emplace_back(banner.advertId, Rect{(w - bw) * 0.5f, y, bw, bh});
    }
    // An interstitial goes before a video. closeShown() keeps the same order, so it closes the one
    // on screen.
    out.fullScreen = Network::shownInterstitial();
    if (!out.fullScreen) out.fullScreen = Network::shownRewardedVideo();
    if (out.fullScreen) {
        out.card = {w * 0.08f, h * 0.08f, w * 0.84f, h * 0.84f};
        // At least 36 points: at scale 1 a short side of 720 gives 50.4 pixels, while one of 400
        // gives 28 and is raised to 36. The factor 1.3 leaves 0.3 buttons between it and the
        // card's top right corner.
        const float button = std::max(36.0f * pointScale_, std::min(w, h) * 0.07f);
        out.close = {out.card.x + out.card.width - button * 1.3f, out.card.y + out.card.height - button * 1.3f, button, button};
    }
    return out;
}

void AdOverlay::update(double unscaledDt) {
    const auto video = Network::shownRewardedVideo();
    if (!video) {
        videoId_ = 0;
        videoSeconds_ = 0;
        return;
    }
    // A new advert starts its own clock. It stops at exactly kVideoSeconds, which closeShown()
    // needs to count it as watched, and negative steps add nothing.
    if (video->advertId != videoId_) {
        videoId_ = video->advertId;
        videoSeconds_ = 0;
    }
    videoSeconds_ = std::min(kVideoSeconds, videoSeconds_ + std::max(0.0, unscaledDt));
}

bool AdOverlay::pointerDown(const engine::Vector2& p) {
    const Layout l = layout();
    bool onAdvert = l.fullScreen.has_value();
    for (const auto& [id, rect] : l.banners) onAdvert = onAdvert || rect.contains(p);
    captured_ = onAdvert;
    pressedAt_ = p;
    return onAdvert;
}

bool AdOverlay::pointerUp(const engine::Vector2& p) {
    if (!captured_) return false;
    captured_ = false;
    // Laid out anew, since the advert may have gone or changed since the press.
    const Layout l = layout();
    if (l.fullScreen) {
        // Closing needs press and release on the button; a press that starts there and slides off
        // does nothing.
        if (l.close.contains(p) && l.close.contains(pressedAt_)) closeShown();
        else if (l.card.contains(p) && !l.close.contains(pressedAt_)) Network::clickShownAdvert();
        return true;
    }
    // `l` is a copy, so a click may change the network's banners without disturbing the loop.
    for (const auto& [id, rect] : l.banners)
        if (rect.contains(p) && rect.contains(pressedAt_)) Network::clickBanner(id);
    return true;
}

bool AdOverlay::back() { return closeShown(); }

bool AdOverlay::takes(Control control) {
    // After a Back that closed nothing, the control is still held back if a full-screen advert is
    // up.
    if (control == Control::Back && back()) return true;
    return layout().fullScreen.has_value();
}

bool AdOverlay::closeShown() {
    if (Network::shownInterstitial()) return Network::closeShownInterstitial();
    if (Network::shownRewardedVideo()) return Network::closeShownRewardedVideo(videoSeconds_ >= kVideoSeconds);
    return false;
}

void AdOverlay::paint(UiPainter& painter, int width, int height) const {
    const Layout l = layout();
    UiPainter::TextStyle label;
    label.alignment = engine::TextAnchor::MiddleLeft;
    label.color = {0.15f, 0.17f, 0.2f, 1};
    for (const auto& [id, r] : l.banners) {
        painter.fillRect(r, {0.55f, 0.58f, 0.62f, 1});
        const float edge = std::max(1.0f, pointScale_);
        const Rect inner{r.x + edge, r.y + edge, r.width - 2 * edge, r.height - 2 * edge};
        painter.fillRect(inner, {0.97f, 0.97f, 0.95f, 1});
        // A banner 50 pixels high at scale 1 has an inner height of 48, so the badge is 24 high
        // and 33.6 wide and the label 20.2 pixels.
        const float badge = inner.height * 0.5f;
        const Rect tag{inner.x + badge * 0.4f, inner.y + (inner.height - badge) * 0.5f, badge * 1.4f, badge};
        painter.fillRect(tag, {0.98f, 0.71f, 0.12f, 1}, badge * 0.2f);
        UiPainter::TextStyle small = label;
        small.pixelSize = badge * 0.7f;
        small.bold = true;
        small.alignment = engine::TextAnchor::MiddleCenter;
        painter.text(tag, "Ad", small);
        label.pixelSize = std::min(inner.height * 0.42f, 22.0f * pointScale_);
        const Rect textArea{tag.x + tag.width + badge * 0.5f, inner.y, inner.width - tag.width - badge * 2, inner.height};
        painter.text(textArea, "Sample advert - tap to visit", label);
    }
    if (!l.fullScreen) return;
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    painter.fillRect({0, 0, w, h}, {0.02f, 0.03f, 0.05f, 0.88f});
    const Rect& c = l.card;
    const float radius = std::min(c.width, c.height) * 0.04f;
    painter.fillRect(c, {0.16f, 0.36f, 0.78f, 1}, radius);
    painter.fillRect({c.x, c.y, c.width, c.height * 0.45f}, {0.1f, 0.24f, 0.58f, 1}, radius);
    const bool video = isVideo(l.fullScreen);
    UiPainter::TextStyle title;
    title.pixelSize = std::min(c.height * 0.1f, c.width * 0.06f);
    title.bold = true;
    title.outlinePixels = std::max(1.5f, title.pixelSize * 0.06f);
    painter.text({c.x, c.y + c.height * 0.5f, c.width, c.height * 0.3f}, video ? "Rewarded video" : "Advert", title);
    UiPainter::TextStyle line = title;
    line.pixelSize = title.pixelSize * 0.45f;
    line.bold = false;
    line.color = {0.85f, 0.9f, 1, 1};
    painter.text({c.x, c.y + c.height * 0.32f, c.width, c.height * 0.16f}, "Tap to visit the advertiser", line);
    line.pixelSize *= 0.8f;
    painter.text({c.x, c.y + c.height * 0.22f, c.width, c.height * 0.1f}, l.fullScreen->unitId, line);
    if (video) {
        const Rect bar{c.x + c.width * 0.1f, c.y + c.height * 0.1f, c.width * 0.8f, std::max(6.0f, c.height * 0.03f)};
        painter.fillRect(bar, {0, 0, 0, 0.35f}, bar.height * 0.5f);
        const auto progress = static_cast<float>(std::clamp(videoProgress(), 0.0, 1.0));
        // At least as wide as it is high, so the rounded ends keep their shape at the start; 2.5
        // of 5 seconds fills half.
        painter.fillRect({bar.x, bar.y, std::max(bar.height, bar.width * progress), bar.height}, {1, 0.8f, 0.2f, 1},
                         bar.height * 0.5f);
    }
    const Rect& x = l.close;
    painter.fillRect(x, {0, 0, 0, 0.55f}, x.width * 0.5f);
    UiPainter::TextStyle cross;
    cross.pixelSize = x.height * 0.6f;
    cross.bold = true;
    painter.text(x, "\u00D7", cross);
}

}  // namespace platform
