#include "scene/ShopScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "audio/Soundmanager.h"
#include "decor/Rotate.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "runner/Playermuving.h"
#include "scene/ModelParts.h"
#include "scene/StandingFigures.h"
#include "scene/UiParts.h"
#include "shop/Canvatbuyshop.h"
#include "shop/ScrollSnap.h"
#include "shop/ShopTileLabel.h"
#include "shop/rotaychilditem.h"
#include "ui/Showandhide.h"
#include "ui/UImanager.h"

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Vector2;
using engine::Vector3;
using namespace scene::ui;

namespace scene {
namespace {

constexpr float kStep = 224;               // reference pixels between tile centres
constexpr Vector2 kTileSize{200, 176};
constexpr float kTrayHeight = 208;

struct Ware {
    const char* key;
    const char* title;
    Color tint;   // the tile's colour
    Color look;   // main colour of the picture
};

const std::vector<Ware>& characterWares() {
    static const std::vector<Ware> wares{
        {"nvchinh", "ACE", Color::rgb(0x2E6FD8), Color::rgb(0xF1C27D)},
        {"nvgirl", "MIA", Color::rgb(0xE85C9B), Color::rgb(0xF5D0B0)},
        {"nvgau", "BEAR", Color::rgb(0x8B5A2B), Color::rgb(0xD2A679)},
        {"santa", "SANTA", Color::rgb(0xC8102E), Color::rgb(0xF5CBA7)},
    };
    return wares;
}

const std::vector<Ware>& boardWares() {
    static const std::vector<Ware> wares{
        {"vanchinh", "CLASSIC", Color::rgb(0xD83A2E), Color::rgb(0xF2C230)},
        {"vantron", "ROUND", Color::rgb(0x1E88E5), Color::rgb(0x40E0D0)},
        {"vancamap", "CAMO", Color::rgb(0x4E6B2E), Color::rgb(0x8DA35A)},
    };
    return wares;
}

void clicked(const std::function<void()>& action) {
    if (Soundmanager::soundmanager) Soundmanager::soundmanager->OpenSoundClic();
    action();
}

engine::Button* button(GameObject* go, const char* operation, std::function<void()> action) {
    auto* b = go->AddComponent<engine::Button>();
    b->operation = operation;
    b->onClick = [action = std::move(action)] { clicked(action); };
    return b;
}

// ---- tiles ----

// A head and shoulders in the character's colours.
void portrait(GameObject* picture, const Ware& ware) {
    paint(at("Shoulders", picture, {0.5f, 0}, {0, 0}, {96, 44}), ware.tint, 20, false);
    GameObject* head = at("Head", picture, {0.5f, 0}, {0, 36}, {70, 70});
    paint(head, ware.look, 35, false);
    for (float x : {-14.0f, 14.0f}) paint(at("Eye", head, {0.5f, 0.5f}, {x, 6}, {10, 10}), kNavy, 5, false);
    paint(at("Smile", head, {0.5f, 0.5f}, {0, -14}, {24, 6}), Color::rgb(0x8A2B2B), 3, false);
}

void deck(GameObject* picture, const Ware& ware) {
    GameObject* board = at("Deck", picture, {0.5f, 0.5f}, {0, 0}, {120, 44});
    paint(board, ware.look, 22, false);
    paint(at("Stripe", board, {0.5f, 0.5f}, {0, 0}, {90, 10}), ware.tint, 5, false);
}

using Picture = void (*)(GameObject*, const Ware&);

// A tile of the list, named by its key; its child "item" is the picture that spins.
GameObject* tile(GameObject* content, int slot, const Ware& ware, Picture draw) {
    GameObject* go = at(ware.key, content, {0, 0.5f}, {kStep * (static_cast<float>(slot) + 0.5f), 0}, kTileSize);
    go->GetComponent<engine::UIRect>()->pivot = {0.5f, 0.5f};
    paint(go, ware.tint, 30);
    paint(over("Face", go, 6), Color::rgb(0x26386E), 24, false);
    GameObject* picture = at("item", go, {0.5f, 1}, {0, -10}, {120, 100});
    draw(picture, ware);
    label("Name", go, {0.5f, 0}, {0, 38}, {190, 32}, ware.title, 26);
    GameObject* price = at("Price", go, {0.5f, 0}, {0, 10}, {180, 28});
    coinIcon(price, {0, 0.5f}, {20, 0}, 24);
    label("Value", price, {1, 0.5f}, {-20, 0}, {120, 28}, std::to_string(Canvatbuyshop::price(ware.key).value_or(0)), 24, kGold,
          engine::TextAnchor::MiddleRight);
    // What is bought shows so in place of its price.
    auto* standing = go->AddComponent<ShopTileLabel>();
    standing->price = price;
    standing->state = label("Owned", go, {0.5f, 0}, {0, 10}, {180, 28}, ShopTileLabel::kOwned, 24, kSky);
    standing->state->gameObject().SetActive(false);
    standing->ownedColor = kSky;
    standing->selectedColor = kGreen;
    go->AddComponent<rotaychilditem>();
    return go;
}

// The spacers at both ends of a list.
void spacer(GameObject* content, float x) {
    GameObject* m = at("m", content, {0, 0.5f}, {x, 0}, {16, 16});
    m->GetComponent<engine::UIRect>()->pivot = {0.5f, 0.5f};
    paint(m, Color(1, 1, 1, 0.25f), 8, false);
}

// One list's content inside the scroll view: its first tile sits on the marker at scroll 0.
GameObject* shelf(const char* name, GameObject* view, const std::vector<Ware>& wares, Picture draw, ScrollSnap& snap,
                  const std::function<void(GameObject&)>& onTile) {
    GameObject* content = at(name, view, {0.5f, 0.5f}, {-kStep * 0.5f, 0},
                             {kStep * static_cast<float>(wares.size()), kTileSize.y});
    content->GetComponent<engine::UIRect>()->pivot = {0, 0.5f};
    spacer(content, -kStep * 0.1f);
    const engine::Ref<ScrollSnap> snapRef(&snap);
    for (int i = 0; i < static_cast<int>(wares.size()); ++i) {
        GameObject* t = tile(content, i, wares[static_cast<std::size_t>(i)], draw);
        button(t, "scrollTo", [snapRef, tileRef = engine::Ref<GameObject>(t), i, onTile] {
            // Letting go of a dragged list is not a tap on the tile under the finger.
            if (!snapRef || snapRef->dragged()) return;
            snapRef->scrollTo(i);
            if (tileRef) onTile(*tileRef);
        });
    }
    spacer(content, kStep * (static_cast<float>(wares.size()) + 0.1f));
    return content;
}

// ---- the 3D stage ----

// Boards stand on their tail, deck to the camera, as in a shop window, on a turntable.
void boardModels(GameObject* holder) {
    holder->AddComponent<Rotate>();
    for (const Ware& ware : boardWares()) {
        GameObject* board = node(ware.key, holder, {0, 0.95f, 0}, {-75, 20, 0});
        part("deck", board, MeshShape::Box, {0, 0, 0}, {0.6f, 0.08f, 1.7f}, ware.look);
        part("stripe", board, MeshShape::Box, {0, 0.01f, 0}, {0.14f, 0.08f, 1.5f}, ware.tint);
        part("glow", board, MeshShape::Box, {0, -0.06f, 0}, {0.46f, 0.02f, 1.4f}, ware.tint, {0, 0, 0}, true);
    }
}

// The stage is laid out as the camera's perspective shows it 2.3 ahead. The shop looks at it
// flat (orthographic) and draws only its first 1.81 units, so the flat view is framed to the
// same picture and the stage pressed into that depth; the world that still reaches into so
// near a slab is put away while the shop is open.
void flatten(GameObject* stage, engine::Camera* lens) {
    constexpr float kLaidAt = 2.3f;
    constexpr float kNearest = 1.85f, kFarthest = 2.88f;  // the stage's depth as laid out
    constexpr float kFrom = 0.45f, kTo = 1.75f;            // and within the flat view
    if (lens) lens->orthographicSize = kLaidAt * std::tan(lens->fieldOfView * 0.5f * engine::math::kDeg2Rad);
    const float deep = (kTo - kFrom) / (kFarthest - kNearest);
    stage->transform().setLocalPosition({0, 0, kFrom - kNearest * deep});
    stage->transform().setLocalScale({1, 1, deep});
}

// In front of the camera; the backdrop hides the scene behind it.
GameObject* buildStage(Canvatbuyshop& shop, engine::Camera* lens) {
    GameObject* stage = node("ShopStage", lens ? &lens->gameObject() : nullptr, {0, 0, 0});
    flatten(stage, lens);
    part("backdrop", stage, MeshShape::Box, {0, 0, 2.85f}, {30, 30, 0.05f}, kPurple);
    // Low enough that the tallest hat stays under the top bar on a wide screen, where the space
    // between the bar and the list is least.
    constexpr float kStandY = -0.07f;
    part("halo", stage, MeshShape::Cylinder, {0, kStandY + 0.45f, 2.8f}, {1.9f, 0.02f, 1.9f}, Color::rgb(0x7E57C2),
         {90, 0, 0}, true);
    GameObject* pedestal = node("Pedestal", stage, {0, kStandY, 2.3f});
    pedestal->transform().setLocalScale({0.42f, 0.42f, 0.42f});
    part("podium", pedestal, MeshShape::Cylinder, {0, -0.15f, 0}, {1.6f, 0.3f, 1.6f}, kGold);
    part("step", pedestal, MeshShape::Cylinder, {0, -0.42f, 0}, {2.0f, 0.24f, 2.0f}, kDarkGold);

    GameObject* characters = node("characterselecshow", pedestal, {0, 0, 0});
    GameObject* characterHolder = node("playeritemCharacter", characters, {0, 0, 0});
    // At ease, three-quarters to the camera.
    standingFigures(characterHolder, 160, 12);
    GameObject* boards = node("charactershowvan", pedestal, {0, 0, 0});
    GameObject* boardHolder = node("playeritem", boards, {0, 0, 0});
    boardModels(boardHolder);
    boards->SetActive(false);

    shop.characterselecshow = characters;
    shop.playeritemCharacter = characterHolder;
    shop.charactershowvan = boards;
    shop.playeritem = boardHolder;
    stage->SetActive(false);
    return stage;
}

// ---- the panel ----

void buildTopBar(Canvatbuyshop& shop, GameObject* panel, const std::function<void()>& close) {
    GameObject* top = element("TopBar", panel);
    rect(top).anchorMin = {0, 1};
    rect(top).anchorMax = {1, 1};
    rect(top).pivot = {0.5f, 1};
    rect(top).sizeDelta = {0, 124};
    paint(top, kGlass);
    GameObject* back = bigButton("Back", top, {0, 1}, {20, -18}, {150, 88}, kBlue, kDeepBlue, "BACK", 34);
    button(back, "closeshop", close);

    const engine::Ref<Canvatbuyshop> ref(&shop);
    GameObject* people = bigButton("BTNbuyCharacter", top, {0, 1}, {207, -18}, {280, 88}, kOrange, kDeepOrange,
                                   "CHARACTERS", 32);
    button(people, "BTNbuyCharacter", [ref] {
        if (ref) ref->BTNbuyCharacter();
    });
    GameObject* boards = bigButton("BTNbuyvan", top, {0, 1}, {507, -18}, {280, 88}, kOrange, kDeepOrange,
                                   "BOARDS", 32);
    button(boards, "BTNbuyvan", [ref] {
        if (ref) ref->BTNbuyvan();
    });

    shop.cointxt = balanceChip("Coins", top, {1, 1}, {-20, -24}, {240, 76}, coinIcon, kGold);
    shop.keytxt = balanceChip("Keys", top, {1, 1}, {-276, -24}, {180, 76}, keyIcon, kWhite);
}

void buildTray(Canvatbuyshop& shop, GameObject* panel) {
    GameObject* tray = element("Tray", panel);
    rect(tray).anchorMin = {0, 0};
    rect(tray).anchorMax = {1, 0};
    rect(tray).pivot = {0.5f, 0};
    rect(tray).sizeDelta = {0, kTrayHeight};
    paint(tray, kGlass);

    // The slot in the middle of the list: the tile that rests on it is the one on offer.
    GameObject* marker = at("Objectcheck", tray, {0.5f, 0.5f}, {0, 0}, kTileSize + Vector2(20, 20));
    paint(marker, kGold, 36, false);
    shop.Objectcheck = marker;

    GameObject* list = over("panebuyall", tray);
    auto* view = list->AddComponent<engine::ScrollView>();
    view->horizontal = true;
    view->vertical = false;
    auto* snap = list->AddComponent<ScrollSnap>();
    snap->step = kStep;
    const engine::Ref<Canvatbuyshop> ref(&shop);
    snap->onScroll = [ref] {
        if (ref) ref->CheckiteminTheList();
    };
    shop.panebuyall = list;

    shop.panebuycharacter = shelf("panebuycharacter", list, characterWares(), portrait, *snap,
                                  [ref](GameObject& t) {
                                      if (ref) ref->GetCharacTerOnClic(t);
                                  });
    shop.tranformlistcharacter = shop.panebuycharacter;
    shop.panebuyvan = shelf("panebuyvan", list, boardWares(), deck, *snap, [](GameObject&) {});
    shop.tranformlist = shop.panebuyvan;
    shop.imgvanchinh = shop.panebuyvan->FindChild("vanchinh")->GetComponent<engine::Image>();
    shop.panebuyvan->SetActive(false);

    GameObject* buy = bigButton("ClicBuyvan", panel, {1, 0}, {-40, kTrayHeight + 24}, {340, 104}, kGreen, kDeepGreen,
                                "", 0);
    button(buy, "ClicBuyvan", [ref] {
        if (ref) ref->ClicBuyvan();
    });
    shop.cost = write(over("Caption", faceOf(buy)), "BUY", 50);
}

}  // namespace

void buildShop(engine::World& world) {
    GameObject* canvas = GameObject::Find("Canvas");
    GameObject* menu = GameObject::Find("panelmain");
    auto* camera = world.findObjectOfType<engine::Camera>();
    if (!canvas) return;

    GameObject* panel = over("Canvatbuyshop", canvas);
    auto* shop = panel->AddComponent<Canvatbuyshop>();
    shop->panel = panel;
    GameObject* stage = buildStage(*shop, camera);

    // The switch between the menu and the shop's 3D view.
    auto* view = GameObject::Create("Showandhide")->AddComponent<Showandhide>();
    view->MEnubuy = stage;
    view->thismenu = menu;
    view->map = GameObject::Find("mainmap");  // the end of the line, which stands within the flat view
    if (camera) view->cam = &camera->gameObject();

    const engine::Ref<GameObject> panelRef(panel);
    const engine::Ref<Canvatbuyshop> shopRef(shop);
    const engine::Ref<Showandhide> viewRef(view);
    // Back on the menu the runner wears what was chosen, and the balances are the new ones.
    auto close = [panelRef, viewRef] {
        if (panelRef) panelRef->SetActive(false);
        if (viewRef) viewRef->gotothemain();
        if (UImanager* flow = UImanager::uimanager.get()) flow->awakemainmenu();
    };
    buildTopBar(*shop, panel, close);
    buildTray(*shop, panel);
    markTab(panel->FindChild("TopBar/BTNbuyCharacter"), shop->panebuycharacter.get());
    markTab(panel->FindChild("TopBar/BTNbuyvan"), shop->panebuyvan.get());
    panel->SetActive(false);

    if (!menu) return;
    GameObject* open = bigButton("Shop", menu, {0, 1}, {24, -24}, {200, 88}, kBlue, kDeepBlue, "SHOP", 40);
    button(open, "openshop", [panelRef, shopRef, viewRef] {
        if (viewRef) viewRef->backcameratobehigh();
        if (panelRef) panelRef->SetActive(true);
        if (shopRef) shopRef->showcointext();
    });
}

}  // namespace scene
