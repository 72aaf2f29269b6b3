/*
 * Carries out one input command at a time by passing it to the engine's input queue, event system,
 * screen, adverts or world. apply() picks the target by the command's kind and acts at once,
 * keeping no state between commands. The only thing stored is the listener for clicks that found
 * no button, which has to be set before such a click if it is to be heard.
 */
#include "app/InputDriver.h"

#include "engine/ads/Network.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "platform/GameControls.h"

namespace app {
namespace {

void advert(std::string_view action) {
    using engine::ads::Network;
    if (action == "banner") {
        // Only the first visible banner is clicked; with none on screen the command does nothing.
        if (const auto banners = Network::visibleBanners(); !banners.empty()) Network::clickBanner(banners.front().advertId);
    } else if (action == "click") {
        Network::clickShownAdvert();
    } else if (action == "watch") {
        // The same call serves watch and close; the flag is true for watch and false for close.
        Network::closeShownRewardedVideo(true);
    } else if (!Network::closeShownInterstitial()) {
        // Close tries the interstitial first and turns to the rewarded video only if that call
        // returned false.
        Network::closeShownRewardedVideo(false);
    }
}

}  // namespace

// Key and click are left out because they can press a button without a pointer event, so a
// recording has to keep the command itself.
bool InputDriver::actsThroughPointer(const InputCommand& c) {
    using K = InputCommand::Kind;
    switch (c.kind) {
        case K::Swipe:
        case K::Tap:
        case K::Press:
        case K::Move:
        case K::Release: return true;
        default: return false;
    }
}

void InputDriver::click(std::string_view name) const {
    // Other click results are not reported here. The listener is tested first because calling an
    // empty std::function throws.
    if (engine::EventSystem::get().click(name) == engine::EventSystem::ClickResult::NotFound && missing_) missing_(name);
}

void InputDriver::apply(const InputCommand& c, engine::World& world) const {
    using K = InputCommand::Kind;
    switch (c.kind) {
        case K::Swipe: engine::Input::queueSwipe(c.swipe); break;
        case K::Tap: engine::Input::queueTap(c.point); break;
        case K::Press: engine::Input::pointerDown(c.point); break;
        case K::Move: engine::Input::pointerMove(c.point); break;
        case K::Release: engine::Input::pointerUp(c.point); break;
        case K::Click: click(c.name); break;
        // As the window plays a key, but at once: the script meant it for this frame.
        case K::Key: platform::ControlPlayer::playNow(platform::controlForKey(c.name)); break;
        case K::Background: world.applicationPause(true); break;
        case K::Foreground: world.applicationPause(false); break;
        case K::Resize:
            // Pixel sizes travel as floats in the command's point; the cast drops any fraction.
            engine::Screen::width = static_cast<int>(c.point.x);
            engine::Screen::height = static_cast<int>(c.point.y);
            break;
        case K::Advert: advert(c.name); break;
        case K::FrameTime: break;  // the session's clock, not the game's input
        case K::Quit: world.requestQuit(); break;
    }
}

}  // namespace app
