/*
 * Builds the upgrade shop panel, the main menu's ways into it, and the headstart button of the
 * in-run display. Each article on sale is a row of constants that tile() turns into a card with a
 * focus action on its body and a purchase action on "Buy"; price(), levelBar() and maxMark() then
 * lay further parts over that card. Nothing is kept here between calls: the widgets are stored in
 * fields of the UImanager found in the world, and taps are bound to its methods. That object and
 * the "Canvas" must therefore exist first, and buildHeadstartButton() looks up a badge that
 * buildUpgradeShop() makes. Later siblings lie over earlier ones, so the order of creation is also
 * the layering.
 */
#include "scene/UpgradeShopScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "scene/FlowButton.h"
#include "scene/FreeCoinsPage.h"
#include "scene/UiParts.h"
#include "ui/HeadstartAnimation.h"
#include "ui/ShopTileAnimation.h"
#include "ui/UImanager.h"
#include "ui/inthepanelpause.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

namespace scene {
namespace {

using namespace ui;

// Both the height of the top bar and the strip that page() leaves free above the pages, so the two
// stay in step.
constexpr float kTopBar = 124;
// Four of these with gaps of 18 span 4 * 296 + 3 * 18 = 1238, and three goods tiles span 3 * 400 +
// 2 * 18 = 1236, so the two rows look equally wide.
constexpr Vector2 kUpgradeTile{296, 258};
constexpr Vector2 kGoodsTile{400, 258};
constexpr Color kBackdrop = Color::rgb(0x10275E);
// Also paints the gap in magnetIcon(), which has to match the face behind it.
constexpr Color kTileFace = Color::rgb(0x1D2F63);
constexpr Color kSilver = Color::rgb(0xD7DEE8);
constexpr Color kFlame = Color::rgb(0xFF5A1F);
constexpr Color kBoardPink = Color::rgb(0xFF4FA3);
constexpr Color kBoxBody = Color::rgb(0x7E3FD0);
constexpr Color kBoxLid = Color::rgb(0x9C5CF0);

// at() puts the pivot on the same point as the anchor. Moving it to the left edge afterwards makes
// the offset count from the anchor to the element's left side, so an element anchored to its
// parent's right edge stands outside it.
GameObject* leftPivoted(GameObject* go) {
    rect(go).pivot = {0, 0.5f};
    return go;
}

// ---- icons of the goods, drawn in a square of `size` ----

using GoodsIcon = void (*)(GameObject*, float);

// Sizes and offsets are fractions of `s`, measured up from the bottom centre. Each tank follows
// its flame and hides the flame's top: the flame ends at 0.32 and the tank starts at 0.24. The
// strap comes last to cross both tanks.
void jetpackIcon(GameObject* icon, float s) {
    for (float x : {-0.2f, 0.2f}) {
        paint(at("Flame", icon, {0.5f, 0}, {x * s, s * 0.02f}, {s * 0.2f, s * 0.3f}), kFlame, s * 0.1f, false);
        paint(at("Tank", icon, {0.5f, 0}, {x * s, s * 0.24f}, {s * 0.34f, s * 0.68f}), kSilver, s * 0.16f, false);
    }
    paint(at("Strap", icon, {0.5f, 0}, {0, s * 0.56f}, {s * 0.7f, s * 0.12f}), kRed, s * 0.05f, false);
}

// The toe and heel start at 0.33 while the sole ends at 0.34, a slight overlap that leaves no seam
// between them.
void sneakersIcon(GameObject* icon, float s) {
    paint(at("Sole", icon, {0.5f, 0}, {0, s * 0.2f}, {s * 0.86f, s * 0.14f}), kWhite, s * 0.07f, false);
    paint(at("Toe", icon, {0.5f, 0}, {s * 0.12f, s * 0.33f}, {s * 0.6f, s * 0.22f}), kGreen, s * 0.11f, false);
    paint(at("Heel", icon, {0.5f, 0}, {-s * 0.22f, s * 0.33f}, {s * 0.32f, s * 0.46f}), kGreen, s * 0.1f, false);
    paint(at("Stripe", icon, {0.5f, 0}, {-s * 0.02f, s * 0.4f}, {s * 0.14f, s * 0.24f}), kWhite, s * 0.04f, false);
    paint(at("Spring", icon, {0.5f, 0}, {0, s * 0.04f}, {s * 0.5f, s * 0.12f}), kGold, s * 0.06f, false);
}

// A horseshoe without a real hole: the red parts are drawn whole, then "Gap" covers the middle in
// the tile's face colour. It fits exactly between the arms, whose inner edges lie at 0.28 - 0.12 =
// 0.16 on either side, and ends level with the tips at 0.9. On a background of another colour the
// gap would show as a patch.
void magnetIcon(GameObject* icon, float s) {
    paint(at("Bend", icon, {0.5f, 0}, {0, s * 0.1f}, {s * 0.8f, s * 0.4f}), kRed, s * 0.2f, false);
    for (float x : {-0.28f, 0.28f}) {
        paint(at("Arm", icon, {0.5f, 0}, {x * s, s * 0.3f}, {s * 0.24f, s * 0.42f}), kRed, 0, false);
        paint(at("Tip", icon, {0.5f, 0}, {x * s, s * 0.72f}, {s * 0.24f, s * 0.18f}), kSilver, 0, false);
    }
    paint(at("Gap", icon, {0.5f, 0}, {0, s * 0.26f}, {s * 0.32f, s * 0.64f}), kTileFace, s * 0.12f, false);
}

void doubleCoinsIcon(GameObject* icon, float s) {
    coinIcon(icon, {0.5f, 0.5f}, {-s * 0.1f, s * 0.06f}, s * 0.72f);
    engine::Text* mark = label("Times", icon, {1, 0}, {0, 0}, {s * 0.7f, s * 0.5f}, "x2", s * 0.42f, kWhite);
    mark->outlineColor = kDeepRed;
}

void boardIcon(GameObject* icon, float s) {
    GameObject* deck = at("Deck", icon, {0.5f, 0.5f}, {0, s * 0.06f}, {s * 0.96f, s * 0.36f});
    paint(deck, kBoardPink, s * 0.18f, false);
    paint(at("Stripe", deck, {0.5f, 0.5f}, {0, 0}, {s * 0.66f, s * 0.08f}), kWhite, s * 0.04f, false);
    for (float x : {-0.28f, 0.28f})
        paint(at("Wheel", icon, {0.5f, 0.5f}, {x * s, -s * 0.2f}, {s * 0.16f, s * 0.16f}), kSky, s * 0.08f, false);
}

// The lid is drawn after the body and overlaps it, from 0.56 against the body's top at 0.6. Each
// ribbon is a child of its own part and as tall as that part.
void boxIcon(GameObject* icon, float s) {
    GameObject* body = at("Body", icon, {0.5f, 0}, {0, s * 0.04f}, {s * 0.78f, s * 0.56f});
    paint(body, kBoxBody, s * 0.08f, false);
    paint(at("Ribbon", body, {0.5f, 0.5f}, {0, 0}, {s * 0.14f, s * 0.56f}), kGold, 0, false);
    label("Mark", body, {0.5f, 0.5f}, {0, 0}, {s * 0.5f, s * 0.5f}, "?", s * 0.4f, kWhite);
    GameObject* lid = at("Lid", icon, {0.5f, 0}, {0, s * 0.56f}, {s * 0.9f, s * 0.2f});
    paint(lid, kBoxLid, s * 0.06f, false);
    paint(at("Ribbon", lid, {0.5f, 0.5f}, {0, 0}, {s * 0.16f, s * 0.2f}), kGold, 0, false);
}

// The jetpack on a golden start disc.
void headstartIcon(GameObject* icon, float s) {
    // The disc's radius is half its side, which makes the square a circle.
    paint(at("Disc", icon, {0.5f, 0.5f}, {0, 0}, {s, s}), kGold, s * 0.5f, false);
    GameObject* pack = at("Pack", icon, {0.5f, 0.5f}, {0, 0}, {s * 0.8f, s * 0.8f});
    // The size passed must be the side of the square drawn into, because jetpackIcon() scales
    // everything from it; the full `s` here would spill out of the pack.
    jetpackIcon(pack, s * 0.8f);
}

// Gives the drawing function a square and that square's own side, the match the icon functions
// rely on.
GameObject* iconBox(GameObject* parent, Vector2 anchor, Vector2 offset, float size, GoodsIcon draw) {
    GameObject* icon = at("Icon", parent, anchor, offset, {size, size});
    draw(icon, size);
    return icon;
}

// ---- tiles ----

struct Good {
    // The rows below fill these fields by position, so a new or moved field must be matched in
    // every row. The name, title and info become std::string arguments and must not be null.
    const char* name;
    const char* title;
    const char* info;
    Color rim;
    GoodsIcon icon;
    const char* focus;  // the tap on the tile
    Operation focusAction;
    const char* buy;    // the tile's purchase
    // Like focusAction, a method of UImanager that goes to bind() together with the operation name
    // just before it; the two have to be changed as a pair.
    Operation buyAction;
};

// A tile: its rim is the image the shop focuses, its face the card, and "Buy" the purchase with
// the coin price; "Short" greys the purchase while the coins do not reach it.
engine::Image* tile(GameObject* page, const engine::Ref<UImanager>& flow, const Good& good, Vector2 offset,
                    Vector2 size) {
    // Pivot and anchor are both the top centre, so `offset` gives the middle of the tile's top
    // edge relative to that of the page.
    GameObject* go = at(good.name, page, {0.5f, 1}, offset, size);
    engine::Image* rim = paint(go, good.rim, 30);
    // Painted without blocking taps, so that a tap on the face reaches the rim, which carries the
    // focus action.
    paint(over("Face", go, 6), kTileFace, 24, false);
    bind(go, flow, good.focus, good.focusAction);
    go->AddComponent<engine::Animator>();
    go->AddComponent<ShopTileAnimation>()->glow = kGold;
    // The text column starts just past the icon. At a height of 258 the icon ends at 18 + 103.2 =
    // 121.2 and the text starts at 123.84; a tile 296 wide then leaves 296 - 123.84 - 12 = 160.16
    // for it.
    label("Name", go, {0, 1}, {size.y * 0.48f, -16}, {size.x - size.y * 0.48f - 12, 40}, good.title, 26, kWhite,
          TextAnchor::MiddleLeft);
    label("Info", go, {0, 1}, {size.y * 0.48f, -54}, {size.x - size.y * 0.48f - 12, 30}, good.info, 19, kSky,
          TextAnchor::MiddleLeft);
    iconBox(go, {0, 1}, {18, -16}, size.y * 0.4f, good.icon);

    // The empty caption makes bigButton() create no "Caption" child, leaving the face free for the
    // coin and the price that price() adds.
    GameObject* buy = bigButton("Buy", go, {0.5f, 0}, {0, 16}, {size.x - 36, 76}, kGreen, kDeepGreen, "", 0);
    bind(buy, flow, good.buy, good.buyAction);
    coinIcon(faceOf(buy), {0.5f, 0.5f}, {-52, 0}, 44);
    return rim;
}

// The price on a tile's purchase, then the veil over both; "txtseo" is the price the shop rewrites.
void price(engine::Image* tileImage, const char* name, const std::string& value) {
    GameObject* go = &tileImage->gameObject();
    // Equals the tile's real width only because at() gave it a fixed size; on a stretched element
    // sizeDelta would be the difference from its parent.
    const float width = rect(go).sizeDelta.x;
    engine::Text* text = label(name, go, {0.5f, 0}, {-22, 22}, {width * 0.5f, 60}, value, 40, kWhite, TextAnchor::MiddleLeft);
    // With the pivot at its lower left the text begins 22 left of the middle, 8 past the coin,
    // which spans -74 to -30. A longer price thus grows to the right, away from the coin.
    rect(&text->gameObject()).pivot = {0, 0};
    // Same place and size as "Buy" in tile(), so the two must change together. The veil takes no
    // taps itself, and its caption straddles the upper edge, 14 above and 12 below.
    GameObject* veil = at("Short", go, {0.5f, 0}, {0, 16}, {width - 36, 76});
    paint(veil, Color::rgb(0x0B1433, 0.6f), 24, false);
    label("Caption", veil, {0.5f, 1}, {0, 14}, {width - 36, 26}, "NEED MORE COINS", 18, kSky);
}

// The level bar: six cells, gold as they are bought.
void levelBar(GameObject* tileObject, float width) {
    GameObject* frame = at("LevelFrame", tileObject, {0.5f, 1}, {0, -118}, {width, 34});
    paint(frame, kNavy, 12, false);
    // Leaves 5 of the frame visible on every side: 10 less in width, 10 less in height and 5
    // further down.
    GameObject* go = at("Slider", tileObject, {0.5f, 1}, {0, -123}, {width - 10, 24});
    auto* slider = go->AddComponent<engine::Slider>();
    // One unit of the slider is one level, so a level can be set as the value unscaled.
    slider->maxValue = UImanager::kTopLevel;
    slider->backgroundColor = Color::rgb(0x000000, 0.4f);
    slider->fillColor = kGold;
    // N cells need N - 1 dividers, hence the start at 1. The cast to float matters: in whole
    // numbers i / kTopLevel would be 0 every time and put all the dividers at the left end.
    for (int i = 1; i < UImanager::kTopLevel; ++i)
        paint(at("Cell", go, {static_cast<float>(i) / UImanager::kTopLevel, 0.5f}, {0, 0}, {4, 24}), kNavy, 0, false);
}

// Covers the purchase completely when `width` is the tile's width less 36. It must be made after
// price() to lie over the price and the veil as well.
void maxMark(GameObject* tileObject, float width) {
    GameObject* mark = at("Max", tileObject, {0.5f, 0}, {0, 16}, {width, 76});
    paint(mark, kDarkGold, 24, false);
    label("Caption", mark, {0.5f, 0.5f}, {0, 0}, {width, 60}, "MAX LEVEL", 38, kWhite)->outlineColor = kDeepOrange;
    mark->SetActive(false);
}

const Good kUpgrades[] = {
    {"imgjetpack", "JETPACK", "+3 s a level", kRed, jetpackIcon, "ClicItemJetpack", &UImanager::ClicItemJetpack,
     "BuyitemJetpack", &UImanager::BuyitemJetpack},
    {"imgSuperSneakers", "SNEAKERS", "+3 s a level", kGreen, sneakersIcon, "ClicItemSuperSneakers",
     &UImanager::ClicItemSuperSneakers, "BuyitemSuperSneakers", &UImanager::BuyitemSuperSneakers},
    {"imgSuperMagnet", "MAGNET", "+3 s a level", kBlue, magnetIcon, "ClicItemSuperMagnet",
     &UImanager::ClicItemSuperMagnet, "BuyitemSuperMagnet", &UImanager::BuyitemSuperMagnet},
    {"imgX2Coin", "2X COINS", "+3 s a level", kOrange, doubleCoinsIcon, "ClicItemX2", &UImanager::ClicItemX2,
     "BuyitemX2", &UImanager::BuyitemX2},
};

const Good kHoverboard{"imgHoverboard", "HOVERBOARD", "Saves you from a crash", kBoardPink, boardIcon,
                       "OpenBigMenuHoverboard", &UImanager::OpenBigMenuHoverboard, "ClicBuyHoverboardInShop",
                       &UImanager::ClicBuyHoverboardInShop};
const Good kBox{"MysteryBox", "MYSTERY BOX", "Coins, boards or a key", kPurple, boxIcon, "OpenBigMenuMysteryBox",
                &UImanager::OpenBigMenuMysteryBox, "ClicBuyMysteryBox", &UImanager::ClicBuyMysteryBox};
const Good kHeadstart{"imgheadstart", "HEADSTART", "Blast off as a run starts", kSky, headstartIcon,
                      "OpenBigMenuHeadstart", &UImanager::OpenBigMenuHeadstart, "ClicBuyHesdstart",
                      &UImanager::ClicBuyHesdstart};

// The owned count under a consumable's title.
engine::Text* owned(engine::Image* good) {
    // Placed with the height of a goods tile, so it suits only tiles of that size; it lines up
    // with their title and info.
    return label("Owned", &good->gameObject(), {0, 1}, {kGoodsTile.y * 0.48f, -96}, {200, 34}, "You have 0", 24, kGold,
                 TextAnchor::MiddleLeft);
}

void buildMainPage(UImanager& ui, const engine::Ref<UImanager>& flow, GameObject* page) {
    label("Upgrades", page, {0.5f, 1}, {0, -6}, {1200, 30}, "POWER-UPS LAST LONGER", 24, kSky);
    // Paired with kUpgrades by index. Both orders must agree, or a tile would be stored in another
    // upgrade's field without a compile error.
    engine::Ref<engine::Image>* upgradeFields[] = {&ui.imgjetpack, &ui.imgSuperSneakers, &ui.imgSuperMagnet,
                                                   &ui.imgX2Coin};
    for (int i = 0; i < 4; ++i) {
        // Centres the row on the page: with a step of 296 + 18 = 314 the tiles stand at -471,
        // -157, 157 and 471.
        const float x = (static_cast<float>(i) - 1.5f) * (kUpgradeTile.x + 18);
        engine::Image* t = tile(page, flow, kUpgrades[i], {x, -36}, kUpgradeTile);
        GameObject* go = &t->gameObject();
        levelBar(go, kUpgradeTile.x - 36);
        price(t, "txtseo", "500");
        maxMark(go, kUpgradeTile.x - 36);
        *upgradeFields[i] = t;
    }

    label("Goods", page, {0.5f, 1}, {0, -302}, {1200, 30}, "BOOSTS", 24, kSky);
    // These three arrays share one index; a new article needs an entry in each and a higher loop
    // limit.
    const Good* goods[] = {&kHoverboard, &kBox, &kHeadstart};
    const int prices[] = {UImanager::kHoverboardPrice, UImanager::kMysteryBoxPrice, UImanager::kHeadstartPrice};
    engine::Ref<engine::Image>* goodsFields[] = {&ui.imgHoverboard, &ui.MysteryBox, &ui.imgheadstart};
    for (int i = 0; i < 3; ++i) {
        // A step of 418 puts the tiles at -418, 0 and 418.
        const float x = (static_cast<float>(i) - 1) * (kGoodsTile.x + 18);
        engine::Image* t = tile(page, flow, *goods[i], {x, -332}, kGoodsTile);
        price(t, "Price", std::to_string(prices[i]));
        *goodsFields[i] = t;
    }
    // Must follow the loop, which fills the image fields read here. The mystery box gets no owned
    // count.
    ui.counHoverboard = owned(ui.imgHoverboard.get());
    ui.showyouhaveHeadstar = owned(ui.imgheadstart.get());
}

GameObject* tab(GameObject* bar, const engine::Ref<UImanager>& flow, const char* name, float x, const char* caption,
                const char* operation, Operation action, GameObject* page) {
    GameObject* go = bigButton(name, bar, {0, 1}, {x, -18}, {250, 88}, kOrange, kDeepOrange, caption, 32);
    bind(go, flow, operation, action);
    // markTab() reads the text component of the button's "Caption" child, which exists only if the
    // caption passed above is not empty.
    markTab(go, page);
    return go;
}

void buildTopBar(UImanager& ui, const engine::Ref<UImanager>& flow, GameObject* panel) {
    GameObject* top = element("TopBar", panel);
    // Anchored to both top corners with its pivot on the top edge, the bar takes the panel's full
    // width, and only its height is fixed.
    rect(top).anchorMin = {0, 1};
    rect(top).anchorMax = {1, 1};
    rect(top).pivot = {0.5f, 1};
    rect(top).sizeDelta = {0, kTopBar};
    paint(top, kGlass);
    GameObject* back = bigButton("Back", top, {0, 1}, {20, -18}, {150, 88}, kBlue, kDeepBlue, "BACK", 34);
    bind(back, flow, "CloseShop", &UImanager::CloseShop);
    // The pages are read from the UImanager fields here, so both must be stored there before this
    // function runs. Spacing along the bar is 20: Back ends at 170, this tab runs from 190 to 440
    // and the next starts at 460.
    tab(top, flow, "TabUpgrades", 190, "UPGRADES", "onpenshop", &UImanager::onpenshop, ui.panel_main_shop.get());
    tab(top, flow, "TabFreeCoins", 460, "FREE COINS", "onpenshopEarm", &UImanager::onpenshopEarm,
        ui.panel_Earm_Coin.get());
    ui.txtcoininshop = balanceChip("Coins", top, {1, 1}, {-20, -24}, {240, 76}, coinIcon, kGold);
    ui.txtkeyinshop = balanceChip("Keys", top, {1, 1}, {-276, -24}, {180, 76}, keyIcon, kWhite);
}

GameObject* page(const char* name, GameObject* panel) {
    GameObject* go = element(name, panel);
    rect(go).stretch(0, 0, 0, kTopBar);
    return go;
}

// ---- the main menu ----

void buildHoverboardBox(UImanager& ui, const engine::Ref<UImanager>& flow, GameObject* menu) {
    GameObject* box = over("showbuyvaninthemain", menu);
    // The shade covers the whole menu and blocks taps, so the buttons behind it cannot be pressed
    // while the box is open.
    paint(box, kShade);
    ui.showbuyvaninthemain = box;
    GameObject* face = card("Card", box, {0.5f, 0.5f}, {0, 0}, {620, 420}, kBoardPink, kNavy, 44);
    label("Title", face, {0.5f, 1}, {0, -30}, {460, 70}, "HOVERBOARDS", 50, kWhite);
    iconBox(face, {0.5f, 1}, {0, -110}, 150, boardIcon);
    label("Info", face, {0.5f, 1}, {0, -250}, {560, 34}, "Double tap to ride; it saves you from a crash", 22, kSky);
    GameObject* buy = bigButton("Buy", face, {0.5f, 0}, {0, 30}, {360, 96}, kGreen, kDeepGreen, "", 0);
    bind(buy, flow, "clicthebtnbuyvan", &UImanager::clicthebtnbuyvan);
    coinIcon(faceOf(buy), {0.5f, 0.5f}, {-70, 0}, 52);
    label("Price", faceOf(buy), {0.5f, 0.5f}, {40, 0}, {160, 70}, std::to_string(UImanager::kHoverboardPrice), 48, kWhite,
          TextAnchor::MiddleLeft);
    GameObject* close = bigButton("Close", face, {1, 1}, {-18, -18}, {72, 72}, kRed, kDeepRed, "X", 40);
    bind(close, flow, "closebuyvan", &UImanager::closebuyvan);
    box->SetActive(false);
}

void buildMenuEntries(UImanager& ui, const engine::Ref<UImanager>& flow, GameObject* menu) {
    // Beside the character shop's button, coming and going with it.
    if (GameObject* characters = menu->FindChild("Shop")) {
        GameObject* open = leftPivoted(
            bigButton("btnopenupgrades", characters, {1, 0.5f}, {12, 0}, {250, 88}, kGreen, kDeepGreen, "UPGRADES", 32));
        bind(open, flow, "onpenshop", &UImanager::onpenshop);
    }
    // The hoverboard box opens from a badge on the board count, clear of the play button.
    if (GameObject* tip = menu->FindChild("BoardTip")) {
        GameObject* more = bigButton("btnbuyvan", tip, {1, 1}, {-90, 14}, {76, 76}, kGreen, kDeepGreen, "+", 56);
        // Measures the offset to the badge's centre, which lands 90 left of the tip's upper right
        // corner and 14 above it, so the badge hangs over the edge.
        rect(more).pivot = {0.5f, 0.5f};
        bind(more, flow, "openbuyvan", &UImanager::openbuyvan);
    }
    // Built last so that it lies over the buttons added above.
    buildHoverboardBox(ui, flow, menu);
}

}  // namespace

void buildUpgradeShop(engine::World& world) {
    UImanager* ui = world.findObjectOfType<UImanager>();
    GameObject* canvas = GameObject::Find("Canvas");
    // Nothing is built unless buildUi() has already made both objects.
    if (!ui || !canvas) return;
    const engine::Ref<UImanager> flow(ui);

    // Added after the panels buildUi() puts on the same canvas, so it covers them once it is
    // shown.
    GameObject* panel = over("shoppanel", canvas);
    paint(panel, kBackdrop);
    ui->shoppanel = panel;
    GameObject* goods = page("panel_main_shop", panel);
    ui->panel_main_shop = goods;
    buildMainPage(*ui, flow, goods);
    GameObject* free = page("panel_Earm_Coin", panel);
    ui->panel_Earm_Coin = free;
    ui->showtextog_facebook = label("showtextog_facebook", free, {0.5f, 1}, {0, -10}, {1200, 50}, "", 36, kGold);
    buildFreeCoinsPage(world, *ui, free);
    free->SetActive(false);
    // Comes after both pages because the tabs take them from the UImanager fields.
    buildTopBar(*ui, flow, panel);
    panel->SetActive(false);

    // The menu is optional: without it the shop is still built, just without these entries.
    if (GameObject* menu = ui->panelmain.get()) buildMenuEntries(*ui, flow, menu);
}

void buildHeadstartButton(engine::World& world) {
    UImanager* ui = world.findObjectOfType<UImanager>();
    // The button hangs on the in-run display, so buildUi() has to come first here too.
    if (!ui || !ui->panelcoin) return;
    const engine::Ref<UImanager> flow(ui);

    GameObject* holder = at("panelshowitem", ui->panelcoin.get(), {0, 0.5f}, {24, -40}, {190, 230});
    holder->AddComponent<engine::Animator>();
    holder->AddComponent<HeadstartAnimation>();
    ui->panelshowitem = holder;

    GameObject* go = at("btnitemfly", holder, {0.5f, 1}, {0, 0}, {180, 180});
    // A radius of half the side makes a disc; the face, inset by 8, needs 90 - 8 = 82 to stay
    // round.
    paint(go, kDeepOrange, 90);
    paint(over("Face", go, 8), kOrange, 82, false);
    iconBox(go, {0.5f, 0.5f}, {0, 6}, 110, headstartIcon);
    GameObject* badge = at("Badge", go, {1, 1}, {6, 6}, {64, 64});
    paint(badge, kRed, 32, false);
    ui->CountItemFly = label("CountItemFly", badge, {0.5f, 0.5f}, {0, 0}, {64, 60}, "0", 34, kWhite);
    // Over the button until it may be pressed, 2 s into a run.
    GameObject* veil = over("Veil", go);
    paint(veil, Color::rgb(0x3A4256, 0.75f), 90, false);
    ui->btnitemfly = bind(go, flow, "ClicOnFly", &UImanager::ClicOnFly);
    // Hangs below the disc, its lower edge 46 under it. The holder is 230 high to take in both:
    // 180 + 46 = 226.
    label("Caption", go, {0.5f, 0}, {0, -46}, {190, 44}, "HEADSTART", 28, kGold)->outlineColor = kDeepOrange;
    // Only the button starts hidden; the holder with its animation component stays active.
    go->SetActive(false);

    // The links are made only if the pause component already exists when this function runs.
    if (auto* pause = world.findObjectOfType<inthepanelpause>()) {
        pause->panelshowitem = holder;
        // The badge is made by buildMenuEntries(), so buildUpgradeShop() has to run before this
        // function for the path to be found.
        if (GameObject* menu = ui->panelmain.get()) pause->btnbuyvan = menu->FindChild("BoardTip/btnbuyvan");
    }
}

}  // namespace scene
