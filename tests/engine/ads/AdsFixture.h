/*
 * Gives each advert test a known network state and a readable trace of callbacks. SetUp resets the
 * network, initialises it and then sets fill and delay. TearDown resets again, because the network
 * is reached through static calls and its state would carry into the next test. A test calls
 * watch, loads, pumps and compares events.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/Advert.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/Network.h"

namespace engine::ads::testing {

// A fresh, initialised network with a one-second load delay, and a list of the callbacks
// that reached the adverts being watched, in order.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Network::reset();
        MobileAds::Initialize("ca-app-test");
        configure(true, 1.0);
    }
    void TearDown() override { Network::reset(); }

    static void configure(bool fill, double delaySeconds, std::string failureMessage = "No fill") {
        NetworkSettings settings;
        settings.fill = fill;
        settings.loadDelaySeconds = delaySeconds;
        settings.failureMessage = std::move(failureMessage);
        Network::setSettings(settings);
    }

    // The closures keep this fixture's address, so they must not run after the fixture is gone.
    void watch(Advert& advert) {
        advert.OnAdLoaded = [this] { events.push_back("loaded"); };
        advert.OnAdFailedToLoad = [this](const std::string& message) { events.push_back("failed: " + message); };
        advert.OnAdOpening = [this] { events.push_back("opening"); };
        advert.OnAdClosed = [this] { events.push_back("closed"); };
        advert.OnAdLeavingApplication = [this] { events.push_back("leaving"); };
    }

    std::vector<std::string> events;
};

}  // namespace engine::ads::testing
