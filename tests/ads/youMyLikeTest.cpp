/*
 * Drives the older promotion panel from its text file to the store address it opens. The fixture
 * builds the panel on objects of its own and serves the file and the picture from a local test
 * server. A test sets its routes before build(), lets the web requests settle, then shows the
 * panel and steps frames to watch it.
 */
#include <string>
#include <vector>

#include "ads/PromotionGame.h"
#include "ads/youMyLike.h"
#include "engine/core/Log.h"

namespace {

// The older promotion panel, on a panel of its own beside the game's scene.
class OlderPromotion : public PromotionGame {
protected:
    // Leaves the component active with its fields filled in; routes have to be in place before the
    // web requests settle. The members panel, picture and shade point at the panel built last.
    youMyLike& build() {
        loadShort();
        engine::GameObject* holder = engine::GameObject::Create("youMyLike");
        holder->SetActive(false);  // set up first, as a scene would, then shown
        panel = engine::GameObject::Create("Canvas2", holder);
        picture = panel->AddComponent<engine::Image>();
        shade = engine::GameObject::Create("blackBg", panel)->AddComponent<engine::Image>();
        panel->SetActive(false);
        auto* promo = holder->AddComponent<youMyLike>();
        promo->txtFileLink = server.url("/old.txt");
        promo->CanvasToHide = panel;
        promo->img = picture;
        promo->blackBg = shade;
        promo->packageName = "com.example.fallback";
        holder->SetActive(true);
        return *promo;
    }

    engine::GameObject* panel = nullptr;
    engine::Image* picture = nullptr;
    engine::Image* shade = nullptr;
};

TEST_F(OlderPromotion, FadesInOverSevenFramesAndFollowsTheFilesStoreAddress) {
    // The first line is the picture's address, the second the store's, the third the switch that
    // enabledLine() gives back.
    server.route("/old.txt", server.url("/old.png") + "\nhttps://store.example.org/old\n1\n");
    server.route("/old.png", png(2, 2, 1, 2, 3), "image/png");
    youMyLike& promo = build();
    settleWeb();
    settleWeb();
    promo.changeImage();
    EXPECT_TRUE(promo.imageChanged());

    promo.ShowCanvas2();
    EXPECT_TRUE(engine::Log::contains("111111111111111111111111111111"));
    EXPECT_FALSE(panel->activeSelf());
    frames(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(engine::Log::contains("3333333333333333333333333331"));
    std::vector<float> alphas;
    for (int i = 0; i < 9; ++i) {
        frames(1);
        alphas.push_back(picture->color.a);
    }
    // Index 5 is the sixth frame of the fade and index 6 the seventh, where the picture is opaque;
    // two frames later its alpha is unchanged.
    EXPECT_LT(alphas[5], 1.0f);
    EXPECT_GE(alphas[6], 1.0f);
    EXPECT_EQ(alphas[8], alphas[6]);
    EXPECT_NEAR(shade->color.a, 0.75f, 1e-5);

    promo.GoToApp();
    promo.close_youMyLike_Canvas();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(picture->color.a, 0.0f);
    EXPECT_EQ(opened(), std::vector<std::string>{"https://store.example.org/old"});
}

TEST_F(OlderPromotion, WithoutItsFileOpensThePackagesStorePageAndASwitchedOffFileShowsNothing) {
    youMyLike& promo = build();
    settleWeb();
    promo.GoToApp();
    EXPECT_EQ(opened(), std::vector<std::string>{"market://details?id=com.example.fallback"});

    freshGame();
    // A third line of 0 switches the panel off.
    server.route("/old.txt", "x\ny\n0\n");
    youMyLike& off = build();
    settleWeb();
    off.ShowCanvas2();
    // A panel that is switched on shows after one frame, so three are enough to catch it.
    frames(3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(off.enabledLine(), "0");
}

}  // namespace
