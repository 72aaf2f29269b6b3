#include "scene/UiScene.h"

#include <cmath>
#include <string>

#include "audio/Soundmanager.h"
#include "engine/config/ActiveConfig.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "runner/Perencamera.h"
#include "scene/FlowButton.h"
#include "scene/ModelParts.h"
#include "scene/StandingFigures.h"
#include "scene/UiParts.h"
#include "ui/NewHighscore.h"
#include "ui/ShowCharacterinmenulost.h"
#include "ui/UImanager.h"

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;

namespace scene {
namespace {

using namespace ui;

// ---- icons and parts of these screens ----

void boardIcon(GameObject* parent, Vector2 anchor, Vector2 offset, float size) {
    GameObject* board = at("BoardIcon", parent, anchor, offset, {size, size * 0.42f});
    paint(board, Color::rgb(0xFF4FA3), size * 0.21f, false);
    paint(at("Stripe", board, {0.5f, 0.5f}, {0, 0}, {size * 0.7f, size * 0.1f}), kWhite, size * 0.05f, false);
}

// A small captioned number of the results card.
engine::Text* stat(const std::string& name, GameObject* parent, float x, const std::string& caption, Color color) {
    GameObject* chip = at(name, parent, {0.5f, 1}, {x, -262}, {164, 104});
    paint(chip, Color::rgb(0x26386E), 22);
    label("Caption", chip, {0.5f, 1}, {0, -6}, {156, 34}, caption, 22, kSky);
    return label("Value", chip, {0.5f, 0}, {0, 12}, {156, 52}, "0", 32, color);
}

engine::Slider* bar(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                    float maxValue, float value, Color fill) {
    GameObject* frame = at(name + "Frame", parent, anchor, offset, size);
    paint(frame, kNavy, size.y * 0.5f);
    GameObject* go = over(name, frame, size.y * 0.2f);
    auto* slider = go->AddComponent<engine::Slider>();
    slider->maxValue = maxValue;
    slider->value = value;
    slider->backgroundColor = Color::rgb(0x000000, 0.35f);
    slider->fillColor = fill;
    return slider;
}

// ---- screens ----

void buildLoading(UImanager& ui, GameObject* canvas) {
    GameObject* panel = over("paneloading", canvas);
    paint(panel, kDeepBlue);
    ui.paneloading = panel;
    GameObject* ground = element("Ground", panel);
    rect(ground).anchorMin = {0, 0};
    rect(ground).anchorMax = {1, 0.34f};
    rect(ground).sizeDelta = {0, 0};
    paint(ground, Color::rgb(0x0B3A86), 0, false);
    engine::Text* title = label("Title", panel, {0.5f, 0.66f}, {0, 0}, {1100, 150}, "RAIL RUNNER", 128, kGold);
    title->outlineColor = Color::rgb(0x7A3B00);
    label("Tagline", panel, {0.5f, 0.5f}, {0, 0}, {1100, 60}, "Dodge the trains. Grab the coins.", 38);
    label("Loading", panel, {0.5f, 0.2f}, {0, 58}, {600, 44}, "LOADING...", 30, kSky);
    ui.Ontheloading = bar("Ontheloading", panel, {0.5f, 0.2f}, {0, 0}, {760, 56}, 99, 0, kGold);
}

void buildMainMenu(UImanager& ui, const engine::Ref<UImanager>& flow, GameObject* canvas) {
    // No backdrop: the character stands in the 3D scene behind the menu.
    GameObject* panel = over("panelmain", canvas);
    ui.panelmain = panel;
    engine::Text* title = label("Logo", panel, {0.5f, 1}, {0, -118}, {1000, 120}, "RAIL RUNNER", 96, kGold);
    title->outlineColor = Color::rgb(0x7A3B00);
    // Wide enough for six-digit coins, five-digit keys and three-digit boards beside their icons.
    ui.showcoin = balanceChip("Coins", panel, {1, 1}, {-24, -24}, {280, 76}, coinIcon, kGold);
    ui.showkey = balanceChip("Keys", panel, {1, 1}, {-320, -24}, {240, 76}, keyIcon, kWhite);
    ui.showvan = balanceChip("Boards", panel, {1, 1}, {-576, -24}, {200, 76}, boardIcon, kWhite);

    GameObject* tip = at("BoardTip", panel, {0, 0}, {24, 24}, {370, 112});
    paint(tip, kGlass, 28);
    boardIcon(tip, {0, 0.5f}, {22, 10}, 74);
    label("Hint", tip, {0, 0}, {110, 10}, {250, 40}, "double tap to ride", 22, kSky, TextAnchor::MiddleLeft);
    ui.showvan1 = label("Count", tip, {0, 1}, {110, -12}, {200, 52}, "0", 44, kWhite, TextAnchor::MiddleLeft);

    // A little right of the middle, clear of the board tip in the corner on both screen shapes.
    GameObject* play = bigButton("btnplay", panel, {0.5f, 0}, {60, 48}, {520, 150}, kOrange, Color::rgb(0xB34700),
                                 "TAP TO PLAY", 64);
    ui.btnplay = bind(play, flow, "play", &UImanager::play);
}

void buildInRun(UImanager& ui, GameObject* canvas) {
    GameObject* panel = over("panelcoin", canvas);
    ui.panelcoin = panel;

    GameObject* pause = at("BtnPause", panel, {1, 1}, {-20, -20}, {96, 96});
    paint(pause, kGlass, 26);
    for (float x : {-14.0f, 14.0f}) paint(at("Bar", pause, {0.5f, 0.5f}, {x, 0}, {16, 48}), kWhite, 6, false);
    // The pause panel answers this button.
    pause->AddComponent<engine::Button>()->operation = "pause";
    ui.BtnPause = pause;

    // Wide enough for the six-digit score and four-digit coin count the padded counters show.
    GameObject* score = at("Score", panel, {1, 1}, {-136, -20}, {320, 96});
    paint(score, kGlass, 26);
    ui.cointxt = label("cointxt", score, {1, 0.5f}, {-24, 0}, {290, 80}, "0", 64, kWhite, TextAnchor::MiddleRight);
    ui.coinmain = balanceChip("Coins", panel, {1, 1}, {-136, -128}, {250, 72}, coinIcon, kGold);

    GameObject* best = at("ToBest", panel, {0, 1}, {20, -20}, {280, 96});
    paint(best, kGlass, 26);
    label("Caption", best, {0.5f, 1}, {0, -4}, {260, 34}, "TO BEST", 24, kSky);
    ui.gettex = label("gettex", best, {0.5f, 0}, {0, 6}, {260, 56}, "000", 44);

    ui.SHOW = label("SHOW", panel, {0, 0}, {16, 12}, {260, 34}, "FPS : 60", 22, Color(1, 1, 1, 0.85f), TextAnchor::MiddleLeft);
}

void buildRevive(UImanager& ui, const engine::Ref<UImanager>& flow, GameObject* canvas) {
    GameObject* panel = over("panelseleckey", canvas);
    paint(panel, kShade);
    ui.panelseleckey = panel;

    GameObject* box = card("Card", panel, {0.5f, 0.5f}, {0, 50}, {640, 470}, kGold, kNavy, 44);
    label("Title", box, {0.5f, 1}, {0, -28}, {600, 90}, "SAVE ME!", 72, kWhite);
    GameObject* owned = at("Owned", box, {0.5f, 1}, {0, -124}, {420, 56});
    label("Caption", owned, {0, 0.5f}, {0, 0}, {230, 56}, "YOUR KEYS", 30, kSky, TextAnchor::MiddleLeft);
    keyIcon(owned, {1, 0.5f}, {-110, 0}, 52);
    ui.yourkey = label("yourkey", owned, {1, 0.5f}, {0, 0}, {100, 56}, "0", 44, kGold, TextAnchor::MiddleRight);

    GameObject* revive = bigButton("Revive", box, {0.5f, 0.5f}, {0, -40}, {420, 130}, kBlue, kDeepBlue, "", 0);
    bind(revive, flow, "ontheseleckey", &UImanager::ontheseleckey);
    GameObject* face = faceOf(revive);
    label("Caption", face, {0, 0.5f}, {32, 0}, {220, 80}, "REVIVE", 46, kWhite, TextAnchor::MiddleLeft);
    keyIcon(face, {1, 0.5f}, {-96, 0}, 56);
    ui.yourkeyneed = label("yourkeyneed", face, {1, 0.5f}, {-24, 0}, {76, 80}, "1", 54, kGold, TextAnchor::MiddleRight);

    ui.timerforkey = bar("timerforkey", box, {0.5f, 0}, {0, 44}, {540, 40}, 100, 100, kGreen);

    GameObject* notice = at("notinapkey", panel, {0.5f, 0.5f}, {0, -270}, {620, 100});
    paint(notice, kRed, 30);
    label("Text", notice, {0, 0.5f}, {30, 0}, {400, 80}, "Not enough keys!", 40, kWhite, TextAnchor::MiddleLeft);
    GameObject* ok = bigButton("Close", notice, {1, 0.5f}, {-16, 0}, {150, 72}, kWhite, Color::rgb(0xB0B0B0), "", 0);
    label("Caption", faceOf(ok), {0.5f, 0.5f}, {0, 0}, {140, 60}, "OK", 40, kRed)->outline = false;
    bind(ok, flow, "Hidenotinnapkey", &UImanager::Hidenotinnapkey);
    notice->SetActive(false);
    ui.notinapkey = notice;
}

void buildResults(UImanager& ui, const engine::Ref<UImanager>& flow, GameObject* canvas) {
    // A light shade: the crashed runner stays in view behind the card.
    GameObject* panel = over("panellost", canvas);
    paint(panel, kLightShade);
    ui.panellost = panel;

    GameObject* box = card("Card", panel, {0.5f, 0.5f}, {0, 10}, {740, 540}, kGold, kNavy, 44);
    GameObject* ribbon = at("Ribbon", box, {0.5f, 1}, {0, 40}, {460, 92});
    paint(ribbon, kOrange, 30);
    label("Caption", ribbon, {0.5f, 1}, {0, -6}, {440, 30}, "HIGH SCORE", 24, Color::rgb(0xFFE0B2));
    ui.showhighscoreinpanellost = label("showhighscoreinpanellost", ribbon, {0.5f, 0}, {0, 4}, {440, 58}, "0", 46);

    label("ScoreCaption", box, {0.5f, 1}, {0, -72}, {600, 40}, "SCORE", 32, kSky);
    ui.yourcoinmuvingnow = label("yourcoinmuvingnow", box, {0.5f, 1}, {0, -108}, {680, 130}, "0", 112);

    ui.yourcoinnow = stat("RunCoins", box, -258, "COINS", kGold);
    ui.yourcoinmuving = stat("Best", box, -86, "BEST", kWhite);
    ui.yourcoin = stat("Owned", box, 86, "TOTAL", kGold);
    ui.yourkeytxt = stat("Keys", box, 258, "KEYS", kWhite);

    GameObject* home = bigButton("Home", box, {0.5f, 0}, {-258, 34}, {130, 120}, kBlue, kDeepBlue, "\u2302", 70);
    bind(home, flow, "gotohome", &UImanager::gotohome);
    GameObject* again = bigButton("Playagainshowhide", box, {0.5f, 0}, {74, 34}, {460, 120}, kGreen,
                                  Color::rgb(0x1B7A38), "PLAY AGAIN", 54);
    ui.Playagainshowhide = bind(again, flow, "playAgain", &UImanager::playAgain);
    // Offered only once the results have settled.
    again->SetActive(false);
}

void buildNewBestBanner(UImanager& ui, GameObject* canvas) {
    GameObject* banner = card("newcoinmaxmung", canvas, {0.5f, 1}, {0, -30}, {780, 190}, kGold, kOrange, 48);
    label("Title", banner, {0.5f, 1}, {0, -18}, {740, 70}, "NEW HIGH SCORE!", 60);
    ui.newsoccoretxt = label("newsoccoretxt", banner, {0.5f, 0}, {0, 16}, {740, 90}, "0", 80, Color::rgb(0xFFF6C2));
    ui.newcoinmaxmung = banner;
}

// ---- the new-high-score stage ----

// The stage stands just in front of the camera: at the end of a run the camera draws only its
// first 3 units, so the stage glides from 2.9 to within a unit of 0.9 and stays in view.
void buildNewHighscoreScreen(UImanager& ui, const engine::Ref<UImanager>& flow, GameObject* camera) {
    GameObject* screen = GameObject::Create("opennewHideSocore", camera);
    ui.opennewHideSocore = screen;

    // A tap anywhere continues; the overlay itself is clear so the stage keeps its colours.
    GameObject* overlay = over("Overlay", screen);
    bind(overlay, flow, "tabtabcontinued", &UImanager::tabtabcontinued);
    label("TapToContinue", overlay, {0.5f, 0}, {0, 50}, {900, 80}, "TAP TO CONTINUE", 52);

    GameObject* target = GameObject::Create("getnewPosition", screen);
    target->transform().setLocalPosition({0, -0.5f, 0.9f});
    GameObject* stage = GameObject::Create("Stage", screen);
    stage->transform().setLocalPosition({0, -0.5f, 2.9f});
    stage->transform().setLocalScale({0.42f, 0.42f, 0.42f});
    stage->AddComponent<NewHighscore>()->getnewPosition = target;
    // A glowing disc behind the character, inside the short view of the end of a run.
    part("backdrop", stage, MeshShape::Cylinder, {0, 1.0f, 1.6f}, {5.4f, 0.04f, 5.4f}, kRing, {90, 0, 0}, true);
    part("halo", stage, MeshShape::Cylinder, {0, 1.0f, 1.55f}, {4.2f, 0.04f, 4.2f}, kPurple, {90, 0, 0}, true);
    part("podium", stage, MeshShape::Cylinder, {0, -0.15f, 0}, {1.5f, 0.3f, 1.5f}, kGold);
    part("step", stage, MeshShape::Cylinder, {0, -0.42f, 0}, {1.9f, 0.24f, 1.9f}, kDarkGold);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785398f;
        part("spark", stage, MeshShape::Sphere, {std::cos(a) * 1.3f, 1.1f + std::sin(a * 2) * 0.5f, std::sin(a) * 0.4f},
             {0.12f, 0.12f, 0.12f}, i % 2 ? kGold : kWhite, {0, 0, 0}, true);
    }
    GameObject* models = GameObject::Create("Lischaracter", stage);
    // Arms up in victory, facing the camera.
    standingFigures(models, 180, 155);
    ui.Lischaracter = models;
    screen->SetActive(false);
}

// The chosen character standing beside the results card, inside the short view of the end of a
// run; the results panel shows it each time it comes up.
void buildResultsCharacter(UImanager& ui, GameObject* camera) {
    GameObject* stand = GameObject::Create("showPlayeronlost", camera);
    stand->transform().setLocalPosition({-1.55f, -0.72f, 2.0f});
    stand->transform().setLocalScale({0.4f, 0.4f, 0.4f});
    part("podium", stand, MeshShape::Cylinder, {0, -0.12f, 0}, {1.1f, 0.24f, 1.1f}, kGold);
    GameObject* models = GameObject::Create("allplayer", stand);
    // At ease, half turned towards the card.
    standingFigures(models, 200, 14);
    stand->AddComponent<ShowCharacterinmenulost>()->allplayer = models;
    ui.showPlayeronlost = stand;
    stand->SetActive(false);
}

}  // namespace

void buildUi(engine::World& world) {
    GameObject* flowObject = GameObject::Create("UImanager");
    auto* ui = flowObject->AddComponent<UImanager>();
    const engine::Ref<UImanager> flow(ui);
    // The menu opens as soon as the scene is ready; an operator may show the whole loading bar.
    ui->DevMode = !engine::Config().longLoadingScreen;
    if (auto* rig = world.findObjectOfType<Perencamera>()) ui->camerafolow = &rig->gameObject();

    // The new-high-score stage rides with the camera; without one it stays at the origin.
    auto* camera = world.findObjectOfType<engine::Camera>();
    buildNewHighscoreScreen(*ui, flow, camera ? &camera->gameObject() : nullptr);
    buildResultsCharacter(*ui, camera ? &camera->gameObject() : nullptr);

    // Later panels lie over earlier ones.
    GameObject* canvas = over("Canvas", nullptr);
    buildInRun(*ui, canvas);
    buildMainMenu(*ui, flow, canvas);
    buildResults(*ui, flow, canvas);
    buildRevive(*ui, flow, canvas);
    buildNewBestBanner(*ui, canvas);
    buildLoading(*ui, canvas);
}

}  // namespace scene
