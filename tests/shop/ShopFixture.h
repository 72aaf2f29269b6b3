#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "shop/Canvatbuyshop.h"
#include "shop/ScrollSnap.h"
#include "ui/FlowFixture.h"

// The whole game at the main menu with the shop opened from its button.
class ShopFixture : public FlowFixture {
protected:
    void openShop() {
        toMenu();
        ASSERT_EQ(engine::EventSystem::get().click("openshop"), engine::EventSystem::ClickResult::Pressed);
        frames(1);
        shop_ = world->findObjectOfType<Canvatbuyshop>();
        ASSERT_TRUE(shop_);
    }
    Canvatbuyshop& shop() { return *shop_; }
    engine::ScrollView& view() { return *shop().panebuyall->GetComponent<engine::ScrollView>(); }
    ScrollSnap& snap() { return *shop().panebuyall->GetComponent<ScrollSnap>(); }
    const std::string& label() { return shop().cost->text; }

    void press(std::string_view operation) {
        ASSERT_EQ(engine::EventSystem::get().click(operation), engine::EventSystem::ClickResult::Pressed) << operation;
    }
    // Opens the tab of the key's list and scrolls its tile to the centre, as a finger would.
    void centre(const std::string& key, bool character) {
        press(character ? "BTNbuyCharacter" : "BTNbuyvan");
        frames(1);
        press(key);
        ASSERT_GT(framesUntil([&] {
                      engine::GameObject* c = shop().candidate();
                      return c && c->name == key && view().scrollOffset.x == std::round(view().scrollOffset.x);
                  }, 300),
                  0)
            << key;
        frames(2);
    }
    void setCoins(int coins) { save().savecoin(coins - save().Getcoin()); }

private:
    engine::Ref<Canvatbuyshop> shop_;
};
