/*
 * Builds three things that sit over the run's interface: up to three promotion banners, the
 * five-star rating prompt, and the links that let the results panel and the free-coins page reach
 * them or the shop's balances. The banners are made first because the results panel is handed
 * their pointers at the end. The interface and its panels must already exist by then, since the
 * links are copied from the UImanager found in the world.
 */
#include "scene/PromotionScene.h"

#include <cmath>
#include <string>

#include "ads/BuyADS.h"
#include "ads/RateUs.h"
#include "ads/youMyLike2.h"
#include "audio/Soundmanager.h"
#include "engine/config/ActiveConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "scene/DrawnPicture.h"
#include "scene/UiParts.h"
#include "ui/ShowCcterlost.h"
#include "ui/UImanager.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scene {
namespace {

using namespace ui;

// Every button clicks, then calls its component's operation.
template <class T>
engine::Button* bind(GameObject* go, const engine::Ref<T>& target, const char* operation, void (T::*action)()) {
    // The handler fetches the component through the reference at each click, so a null target
    // leaves just the click sound.
    auto* button = go->AddComponent<engine::Button>();
    button->operation = operation;
    button->onClick = [target, action] {
        if (Soundmanager::soundmanager) Soundmanager::soundmanager->OpenSoundClic();
        if (T* component = target.get()) (component->*action)();
    };
    return button;
}

// The picture a banner shows until its promotion file names another: a dusk sky over rails.
std::shared_ptr<const engine::Sprite> bannerPicture(Color sky) {
    return drawnPicture(320, 180, [sky](float u, float v) {
        if (v > 0.72f) {
            // With v growing downwards, this is the ground strip. It holds 24 stripes across the
            // width, a quarter of each a sleeper, slanted by the v term.
            const bool sleeper = std::fmod(u * 24 + (v - 0.72f) * 10, 1.0f) < 0.25f;
            return sleeper ? Color::rgb(0x5D4037) : Color::rgb(0x37474F);
        }
        // 0.56 is about 180/320, the picture's height over its width. Without it the sun would be
        // an ellipse.
        const float sun = std::hypot(u - 0.7f, (v - 0.5f) * 0.56f);
        if (sun < 0.09f) return Color::rgb(0xFFD54F);
        // k runs from 0 at the top to 1 at the horizon, blending the given sky into orange.
        const float k = v / 0.72f;
        return Color(sky.r * (1 - k) + 0.98f * k, sky.g * (1 - k) + 0.55f * k, sky.b * (1 - k) + 0.3f * k);
    });
}

youMyLike2* buildBanner(const std::string& name, const std::string& fileUrl, Color sky) {
    GameObject* root = over(name, nullptr);
    auto* banner = root->AddComponent<youMyLike2>();
    banner->uri = fileUrl;
    banner->goToLink = "market://details?id=" + engine::Config().applicationId;
    const engine::Ref<youMyLike2> self(banner);

    // The shade swallows taps meant for the results behind it.
    GameObject* shade = over("blackBg", root);
    paint(shade, Color(0, 0, 0, 0));

    GameObject* picture = at("ban", root, {0.5f, 0.5f}, {0, 50}, {840, 472});
    paint(picture, Color(1, 1, 1, 0), 24)->sprite = bannerPicture(sky);
    bind(picture, self, "GoToApp", &youMyLike2::GoToApp);

    GameObject* play = bigButton("Play", root, {0.5f, 0.5f}, {0, -262}, {420, 110}, kGreen, kDeepGreen, "PLAY NOW", 50);
    bind(play, self, "GoToApp", &youMyLike2::GoToApp);

    // Centred on the picture's top right corner: 840/2 = 420 across and 50 + 472/2 = 286 up.
    GameObject* close = at("Close", root, {0.5f, 0.5f}, {420, 286}, {96, 96});
    paint(close, kRed, 48);
    write(over("Mark", close), "X", 52);
    bind(close, self, "closeBNR", &youMyLike2::closeBNR);

    // This must follow the last part added. The root itself stays active, and so does the
    // component on it.
    for (engine::Transform* part : root->transform().children()) part->gameObject().SetActive(false);
    return banner;
}

// Whether (u, v) lies inside the polygon of `count` corners.
bool inside(float u, float v, const Vector2* corners, int count) {
    bool in = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const Vector2 a = corners[i], b = corners[j];
        // Each edge crossed to the right of the point flips the answer, so an odd count means
        // inside. The first test also skips level edges, which keeps the division from dividing by
        // zero.
        if ((a.y > v) != (b.y > v) && u < (b.x - a.x) * (v - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

std::shared_ptr<const engine::Sprite> starPicture() {
    // Five outer points and the five inner corners between them, the top point up.
    Vector2 corners[10];
    // Corners are 36 degrees apart. Corner 0 lands at (0.5, 0.06), and the lowest outer points
    // reach about 0.93, so a centre at 0.54 balances the star.
    for (int i = 0; i < 10; ++i) {
        const float angle = 3.14159265f * i / 5;
        const float radius = i % 2 ? 0.2f : 0.48f;
        corners[i] = {0.5f + radius * std::sin(angle), 0.54f - radius * std::cos(angle)};
    }
    return drawnPicture(64, 64, [corners](float u, float v) {
        return inside(u, v, corners, 10) ? kGold : Color(0, 0, 0, 0);
    });
}

void buildRatePrompt() {
    GameObject* root = over("RateUs", nullptr);
    auto* rate = root->AddComponent<RateUs>();
    const engine::Ref<RateUs> self(rate);

    GameObject* panel = over("RatePanel", root);
    paint(panel, kShade);
    rate->CanvasToHide = panel;
    GameObject* box = card("Card", panel, {0.5f, 0.5f}, {0, 0}, {700, 500}, kGold, kNavy);
    label("Title", box, {0.5f, 1}, {0, -30}, {640, 90}, "ENJOYING THE RIDE?", 48, kGold)->outlineColor =
        Color::rgb(0x7A3B00);
    label("Text", box, {0.5f, 1}, {0, -116}, {640, 80}, "Rate us five stars in the store!", 34);
    GameObject* stars = at("Stars", box, {0.5f, 0.5f}, {0, 10}, {520, 90});
    const auto picture = starPicture();
    // Offsets run from -192 to 192 in steps of 96, and the five stars share one picture.
    for (int i = 0; i < 5; ++i) paint(at("Star", stars, {0.5f, 0.5f}, {(i - 2) * 96.0f, 0}, {84, 84}), kWhite, 0, false)->sprite = picture;

    GameObject* later = bigButton("Later", box, {0.5f, 0}, {-160, 40}, {250, 110}, kBlue, kDeepBlue, "LATER", 44);
    bind(later, self, "CloseRate", &RateUs::CloseRate);
    GameObject* go = bigButton("RateNow", box, {0.5f, 0}, {140, 40}, {300, 110}, kOrange, kDeepOrange, "RATE NOW", 44);
    bind(go, self, "GoToRate", &RateUs::GoToRate);
    panel->SetActive(false);
}

}  // namespace

void buildPromotion(engine::World& world) {
    const auto& files = engine::Config().promotionFileUrls;
    const Color skies[] = {Color::rgb(0x283593), Color::rgb(0x6A1B9A), Color::rgb(0x00695C)};
    // Slots without a promotion file stay null and are passed on that way. With two files, BNR3 is
    // null; files past the third are ignored, as there are three skies.
    youMyLike2* banners[3] = {};
    for (std::size_t i = 0; i < files.size() && i < 3; ++i)
        banners[i] = buildBanner("BNR" + std::to_string(i + 1), files[i], skies[i]);
    buildRatePrompt();

    UImanager* flow = world.findObjectOfType<UImanager>();
    // Without an interface the banners and the prompt still exist, but nothing is linked to them
    // here.
    if (!flow) return;
    // The free-coins page shows the balances of the shop's top bar, which is built after its pages.
    if (BuyADS* page = flow->panel_Earm_Coin ? flow->panel_Earm_Coin->GetComponent<BuyADS>() : nullptr) {
        page->texcoin = flow->txtcoininshop;
        page->textkey = flow->txtkeyinshop;
    }
    if (!flow->panellost) return;
    auto* results = flow->panellost->AddComponent<ShowCcterlost>();
    results->BNR1 = banners[0];
    results->BNR2 = banners[1];
    results->BNR3 = banners[2];
}

}  // namespace scene
