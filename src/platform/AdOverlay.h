#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ads/Network.h"
#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"
#include "platform/GameControls.h"

namespace platform {

class UiPainter;

// What the simulated ad network has on screen, laid out and drawn the way a phone SDK shows
// it: banners at their edge, centred; a full-screen advert with its close button over
// everything. Taps on an advert go to the network, never to the game behind it.
class AdOverlay {
public:
    // A rewarded video counts as watched to the end after this much real time.
    static constexpr double kVideoSeconds = 5;

    struct Layout {
        std::vector<std::pair<std::uint64_t, engine::Rect>> banners;
        std::optional<engine::ads::ShownAdvert> fullScreen;
        engine::Rect card{};
        engine::Rect close{};
    };

    // `pointScale` is screen pixels per point (above 1 on high-density screens).
    void setScreen(int width, int height, float pointScale);
    Layout layout() const;

    // Moves a shown video on by the real time that passed.
    void update(double unscaledDt);
    double videoProgress() const { return videoSeconds_ / kVideoSeconds; }

    // Pointer events: true when an advert took the event; the game must not see it. A press
    // that began on an advert keeps going to it until it is released.
    bool pointerDown(const engine::Vector2& p);
    bool pointerUp(const engine::Vector2& p);
    bool capturing() const { return captured_; }
    // The back key (Esc): closes a full-screen advert as a phone's back button does.
    bool back();
    // Whether a key's or a gamepad button's control stops at the adverts: Back closes a
    // full-screen advert, and while one covers the screen nothing reaches the game behind it.
    bool takes(Control control);

    void paint(UiPainter& painter, int width, int height) const;

private:
    bool closeShown();

    int width_ = 1280, height_ = 720;
    float pointScale_ = 1;
    std::uint64_t videoId_ = 0;
    double videoSeconds_ = 0;
    bool captured_ = false;
    engine::Vector2 pressedAt_{0, 0};
};

}  // namespace platform
