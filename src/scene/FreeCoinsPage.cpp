/*
 * Fills the free-coins page with a centred row of game tiles, two buttons and two hidden notices,
 * all served by one BuyADS component on the page. That component is added first because the tiles
 * and buttons capture a reference to it; the finished widgets are then stored in its fields. A tap
 * goes through bind, which plays the click and runs the captured action, and the action checks the
 * reference before it calls BuyADS.
 */
#include "scene/FreeCoinsPage.h"

#include <cmath>
#include <string>

#include "ads/BuyADS.h"
#include "ads/NoticePop.h"
#include "ads/RemotePicture.h"
#include "audio/Soundmanager.h"
#include "engine/anim/Animator.h"
#include "engine/config/ActiveConfig.h"
#include "scene/DrawnPicture.h"
#include "scene/UiParts.h"
#include "ui/UImanager.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

namespace scene {
namespace {

using namespace ui;

constexpr Vector2 kTile{220, 300};
// Picked by index modulo 5, so the sixth tile starts again at the first blue. The 5 is written out
// in gameTile and has to match the number of colours here.
const Color kTileColours[] = {Color::rgb(0x1E88E5), Color::rgb(0x8E24AA), Color::rgb(0x00897B),
                              Color::rgb(0xF4511E), Color::rgb(0x3949AB)};

// Every button of the page clicks, then acts.
template <class Action>
engine::Button* bind(GameObject* go, const char* operation, Action action) {
    auto* button = go->AddComponent<engine::Button>();
    button->operation = operation;
    // The action is copied into the button and runs long after the builder has returned, so it
    // must capture by value or through engine::Ref. The sound manager is looked up at each tap;
    // without one the action still runs, silently.
    button->onClick = [action] {
        if (Soundmanager::soundmanager) Soundmanager::soundmanager->OpenSoundClic();
        action();
    };
    return button;
}

// A game's icon until its own picture arrives: a glossy square in its colour with rails on it.
std::shared_ptr<const engine::Sprite> gameIcon(Color colour) {
    // v grows downwards, so the shine adds 0.25 to each channel at the top and nothing at the
    // bottom; drawnPicture clamps sums above 1. The rails lean apart: their centres are at u 0.35
    // and 0.65 halfway down, and at 0.2 and 0.8 on the bottom edge. They are drawn only below v =
    // 0.45.
    return drawnPicture(96, 96, [colour](float u, float v) {
        const float shine = 0.25f * (1 - v);
        const bool rail = std::fabs(u - 0.35f + (v - 0.5f) * 0.3f) < 0.04f || std::fabs(u - 0.65f - (v - 0.5f) * 0.3f) < 0.04f;
        if (v > 0.45f && rail) return Color::rgb(0xFFFFFF, 0.85f);
        return Color(colour.r + shine, colour.g + shine, colour.b + shine);
    });
}

// Takes the first character of each word and keeps at most two: "Sky Rail Run" gives "SR", "Rail"
// gives "R". Repeated spaces add nothing, and an empty name gives an empty string.
std::string initials(const std::string& name) {
    std::string out;
    bool start = true;
    for (char c : name) {
        if (start && c != ' ') out += c;
        start = c == ' ';
    }
    return out.substr(0, 2);
}

// A more-games tile: the game's picture, its name, and the coins it pays. The whole tile is the
// button: it records its amount, then opens the store address.
GameObject* gameTile(const engine::AppConfig::MoreGame& game, std::size_t index, GameObject* row, const engine::Ref<BuyADS>& page,
                     float x) {
    GameObject* tile = card("app" + std::to_string(index + 1), row, {0.5f, 1}, {x, 0}, kTile, kTileColours[index % 5], kNavy, 30);
    if (game.ios) tile->tag = "appios";

    GameObject* picture = at("Picture", tile, {0.5f, 1}, {0, -16}, {180, 160});
    // The drawn icon is set even when the game has a picture address, so the tile is not blank
    // meanwhile. Initials go over it only when there is no address.
    paint(picture, Color(1, 1, 1, 1), 22, false)->sprite = gameIcon(kTileColours[index % 5]);
    if (game.pictureUrl.empty())
        label("Initials", picture, {0.5f, 1}, {0, -20}, {170, 70}, initials(game.name), 56);
    else
        picture->AddComponent<RemotePicture>()->url = game.pictureUrl;

    label("Name", tile, {0.5f, 0}, {0, 82}, {204, 40}, game.name, 26);
    GameObject* reward = at("Reward", tile, {0.5f, 0}, {0, 16}, {180, 60});
    paint(reward, kGlass, 30, false);
    coinIcon(reward, {0, 0.5f}, {12, 0}, 44);
    engine::Text* amount = label("Amount", reward, {1, 0.5f}, {-14, 0}, {120, 50}, game.coins, 34, kGold, TextAnchor::MiddleRight);

    // The button keeps its own copy of the store address and a reference to the amount label, as
    // the locals of this function are gone by the time of a tap. Getvaluue is handed the label
    // itself, not a number from the configuration.
    const engine::Ref<engine::Text> amountText(amount);
    const std::string store = game.storeUrl;
    bind(tile, "jumptolink", [page, amountText, store] {
        if (!page) return;
        page->Getvaluue(amountText);
        page->jumptolink(store);
    });
    return tile;
}

// A notice over the page, put away until its animator runs.
engine::Animator* notice(const std::string& name, GameObject* page, Color colour, const std::string& text,
                         engine::Text** textOut = nullptr) {
    // Only the body is switched off; the root stays active with its animator disabled. A caller
    // that has to change the words later passes textOut to receive the text widget.
    GameObject* go = at(name, page, {0.5f, 0.5f}, {0, 40}, {760, 150});
    auto* animator = go->AddComponent<engine::Animator>();
    animator->setEnabled(false);
    go->AddComponent<NoticePop>();
    GameObject* body = card("Body", go, {0.5f, 0.5f}, {0, 0}, {760, 150}, kWhite, colour, 36);
    engine::Text* t = label("Text", body, {0.5f, 0.5f}, {0, 0}, {700, 120}, text, 38);
    if (textOut) *textOut = t;
    body->SetActive(false);
    return animator;
}

}  // namespace

void buildFreeCoinsPage(engine::World&, UImanager&, GameObject* page) {
    auto* buy = page->AddComponent<BuyADS>();
    const engine::Ref<BuyADS> self(buy);
    buy->shopearm = page;

    GameObject* row = at("lisapp", page, {0.5f, 1}, {0, -76}, {1200, kTile.y});
    const auto& games = engine::Config().moreGames;
    // Tiles of the other platform are hidden when the page first opens: the row is laid out on the rest.
    std::size_t shown = 0;
    // With three shown games the slots 0, 1 and 2 give x = -244, 0 and 244. An iOS tile uses up no
    // place: it gets the slot after the last shown one, here x = 488. The count is turned into a
    // float before 1 is subtracted, because an unsigned zero would wrap round.
    for (const auto& game : games) shown += game.ios ? 0 : 1;
    std::size_t place = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const float slot = games[i].ios ? static_cast<float>(shown) : static_cast<float>(place++);
        const float x = (slot - (static_cast<float>(shown) - 1) / 2) * (kTile.x + 24);
        buy->lisapp.emplace_back(gameTile(games[i], i, row, self, x));
    }

    GameObject* video = bigButton("Earm_tovide", page, {0.5f, 0}, {-190, 30}, {340, 110}, kOrange, kDeepOrange,
                                  "WATCH VIDEO", 34);
    bind(video, "Earm_tovide", [self] { if (self) self->Earm_tovide(); });

    // The caption is left empty and a separate label is put on the face, so that BuyADS can hold
    // the text widget in GetEarm.
    GameObject* login = bigButton("showbtn", page, {0.5f, 0}, {190, 30}, {340, 110}, kBlue, kDeepBlue, "", 0);
    buy->GetEarm = label("GetEarm", faceOf(login), {0.5f, 0.5f}, {0, 0}, {320, 80}, "Log to get coin", 34);
    buy->showbtn = bind(login, "StartAddcoinToLogFacebook",
                        [self] { if (self) self->StartAddcoinToLogFacebook("Log in is coming soon!"); });

    engine::Text* information = nullptr;
    buy->amin = notice("Information", page, kDeepBlue, "", &information);
    buy->Information = information;
    buy->aminnotinternet = notice("NotInternet", page, kRed, "No connection! Check your internet.");
}

}  // namespace scene
