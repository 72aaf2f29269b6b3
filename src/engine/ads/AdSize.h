#pragma once

namespace engine::ads {

// Size of a banner in screen points. A full-width ("smart") banner spans the screen and
// takes its height from the screen height, as phone ad networks do.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static const AdSize Banner;
    static const AdSize LargeBanner;
    static const AdSize MediumRectangle;
    static const AdSize SmartBanner;

    // The concrete size on a screen of the given size: 32, 50 or 90 points high for a full-width
    // banner on screens up to 400, up to 720 and above 720 points high.
    AdSize onScreen(int screenWidth, int screenHeight) const;

    bool operator==(const AdSize&) const = default;
};

inline constexpr AdSize AdSize::Banner{320, 50, false};
inline constexpr AdSize AdSize::LargeBanner{320, 100, false};
inline constexpr AdSize AdSize::MediumRectangle{300, 250, false};
inline constexpr AdSize AdSize::SmartBanner{0, 0, true};

}  // namespace engine::ads
