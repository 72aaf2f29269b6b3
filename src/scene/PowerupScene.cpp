/*
 * Adds what the power-ups need to a runner and an interface that already exist: reach points for
 * the hands, trigger spheres on the shoes and a timer bar for each timed power-up. buildPowerups
 * looks both owners up in the world, so it has to run after their builders, and it skips the half
 * whose owner is missing. The bars hang under the interface's panelcoin, and their frames and
 * sliders are written back into UImanager's fields.
 */
#include "scene/PowerupScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "runner/pose/CharacterHands.h"
#include "runner/IKanimation.h"
#include "runner/Onhaveitemgiay.h"
#include "runner/Playermuving.h"
#include "track/Tags.h"
#include "ui/UImanager.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace scene {
namespace {

constexpr Color kGlass = Color::rgb(0x0B1433, 0.72f);
constexpr Color kWhite = Color::rgb(0xFFFFFF);
constexpr Vector2 kBarSize{330, 50};

GameObject* node(const char* name, GameObject* parent, const Vector3& local) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().setLocalPosition(local);
    return go;
}

// ---- hands ----

void giveHands(GameObject* model, GameObject* grip, GameObject* rightHand, GameObject* leftHand) {
    // One animator, already on the model, is shared by both components added here. The arms are
    // found by path, so renaming rig, torso, armL or armR in a model means changing these paths
    // too.
    auto* animator = model->GetComponent<engine::Animator>();
    // Where the hands reach only moves the arms.
    auto* ik = model->AddComponent<IKanimation>();
    ik->setPictureOnly(true);
    ik->animationPlayer = animator;
    ik->positionmangnetl = grip;
    ik->positionRighHand = rightHand;
    ik->positionLeftHand = leftHand;
    auto* hands = model->AddComponent<CharacterHands>();
    hands->setPictureOnly(true);
    hands->animator = animator;
    hands->armL = model->FindChild("rig/torso/armL");
    hands->armR = model->FindChild("rig/torso/armR");
}

void buildHands(Playermuving& runner) {
    // The grip hangs on the magnet when there is one, 0.16 below its origin, and so moves with it.
    // Otherwise it is a fixed point on the body. The choice is made once, so the runner's magnet
    // field has to be filled in before this runs.
    GameObject* body = &runner.gameObject();
    // The magnet is held out at chest height on the right; in a short flight, lying flat, both
    // arms reach ahead of the head.
    GameObject* grip = runner.magnet ? node("positionmangnetl", runner.magnet.get(), {0, -0.16f, 0})
                                     : node("positionmangnetl", body, {0.35f, 0.3f, 0.35f});
    // Both points are children of the runner and travel with it: 1.7 ahead, and 0.3 to either
    // side.
    GameObject* rightHand = node("positionRighHand", body, {0.3f, 0.1f, 1.7f});
    GameObject* leftHand = node("positionLeftHand", body, {-0.3f, 0.1f, 1.7f});
    // All models share the same three points; empty entries in the list are skipped.
    for (const auto& model : runner.Allplayer)
        if (model) giveHands(model.get(), grip, rightHand, leftHand);
}

// ---- the sneaker bounce ----

void bouncyShoe(const engine::Ref<GameObject>& shoe) {
    if (!shoe) return;
    // The runner's own parts share this tag, so only the world makes the shoe bounce.
    shoe->tag = tags::kPlayer;
    // A trigger reports overlaps without pushing anything, so the shoe does not disturb the
    // runner's movement. The sphere's centre lies 0.04 below the shoe's origin, so it reaches 0.2
    // below it, in the shoe's own units.
    auto* sole = shoe->AddComponent<engine::SphereCollider>();
    sole->isTrigger = true;
    sole->radius = 0.16f;
    sole->center = {0, -0.04f, 0};
    shoe->AddComponent<Onhaveitemgiay>();
}

// ---- timer bars ----

GameObject* element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::UIRect>()->place(anchor, offset, size);
    return go;
}

// Nothing painted here takes taps: the bars are display only and must not catch touches meant for
// the game.
engine::Image* paint(GameObject* go, Color color, float radius) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->raycastTarget = false;
    return image;
}

// The 40 pixel icon starts 6 pixels in and ends at 46, which leaves 8 pixels before the bar starts
// at 54. Centred in the 50 pixel frame, it has 5 above and below.
GameObject* iconSpot(GameObject* frame) { return element("Icon", frame, {0, 0.5f}, {6, 0}, {40, 40}); }

void boardIcon(GameObject* frame, Color color) {
    GameObject* icon = iconSpot(frame);
    paint(element("Deck", icon, {0.5f, 0.5f}, {0, 0}, {40, 16}), color, 8);
    paint(element("Stripe", icon, {0.5f, 0.5f}, {0, 0}, {28, 4}), kWhite, 2);
}

void magnetIcon(GameObject* frame, Color color) {
    GameObject* icon = iconSpot(frame);
    const Color steel = Color::rgb(0xCFD8DC);
    // Offsets count from the bottom of the icon, and the pieces overlap so that no gap shows. The
    // bend covers 4 to 14, each arm 12 to 30 and each tip 27 to 35. The side factor of -1 or 1
    // mirrors the arms.
    paint(element("Bend", icon, {0.5f, 0}, {0, 4}, {30, 10}), color, 5);
    for (float side : {-1.0f, 1.0f}) {
        paint(element("Arm", icon, {0.5f, 0}, {11 * side, 12}, {9, 18}), color, 0);
        paint(element("Tip", icon, {0.5f, 0}, {11 * side, 27}, {9, 8}), steel, 0);
    }
}

void doubleIcon(GameObject* frame, Color color) {
    GameObject* icon = iconSpot(frame);
    // The icon spot itself becomes the coin: a radius of 20 on a 40 pixel square makes a full
    // circle.
    paint(icon, color, 20);
    auto* text = element("Mark", icon, {0.5f, 0.5f}, {0, 0}, {40, 40})->AddComponent<engine::Text>();
    text->text = "x2";
    text->fontSize = 22;
    text->bold = true;
    text->color = Color::rgb(0x7A4A00);
    text->outline = false;
}

void sneakerIcon(GameObject* frame, Color color) {
    GameObject* icon = iconSpot(frame);
    paint(element("Upper", icon, {0.5f, 0.5f}, {-3, 3}, {30, 18}), color, 6);
    paint(element("Sole", icon, {0.5f, 0.5f}, {0, -9}, {38, 7}), kWhite, 3);
    paint(element("Wing", icon, {0.5f, 0.5f}, {-12, 12}, {10, 10}), Color::rgb(0xE53935), 2);
}

void jetpackIcon(GameObject* frame, Color color) {
    GameObject* icon = iconSpot(frame);
    // Here the bar's colour goes to the flames, while the tanks stay grey. Each flame's top
    // overlaps its tank by one pixel.
    for (float side : {-1.0f, 1.0f}) {
        paint(element("Tank", icon, {0.5f, 0.5f}, {8 * side, 4}, {13, 28}), Color::rgb(0x9EA7B0), 6);
        paint(element("Flame", icon, {0.5f, 0.5f}, {8 * side, -14}, {8, 10}), color, 4);
    }
}

using IconMaker = void (*)(GameObject*, Color);

// One row of the table in buildBars. The last two fields are pointers to members: they say which
// UImanager fields receive the frame and the slider, so one function can build all the bars.
struct BarLook {
    const char* name;
    Color color;
    IconMaker icon;
    engine::Ref<engine::GameObject> UImanager::*frame;
    engine::Ref<engine::Slider> UImanager::*slider;
};

// A frame with the power-up's icon and a bar in its colour; hidden until the power-up starts.
void buildBar(UImanager& ui, GameObject* panel, const BarLook& look, float y) {
    // The frame is anchored to the panel's left edge at 62% of its height, 20 pixels in. A radius
    // of half the height rounds its ends fully.
    GameObject* frame = element(std::string(look.name) + "Frame", panel, {0, 0.62f}, {20, y}, kBarSize);
    paint(frame, kGlass, kBarSize.y * 0.5f);
    look.icon(frame, look.color);
    GameObject* track = GameObject::Create(look.name, frame);
    auto* rect = track->AddComponent<engine::UIRect>();
    // Of the 330 by 50 frame this leaves a bar 260 wide and 22 high, with the 54 pixels on the
    // left kept for the icon.
    rect->stretch(54, 14, 16, 14);
    auto* slider = track->AddComponent<engine::Slider>();
    // The bar only shows time, so the player cannot drag it.
    slider->interactable = false;
    slider->fillColor = look.color;
    slider->backgroundColor = Color::rgb(0x000000, 0.4f);
    ui.*look.frame = frame;
    ui.*look.slider = slider;
    frame->SetActive(false);
}

void buildBars(UImanager& ui) {
    GameObject* panel = ui.panelcoin.get();
    // Without the in-run panel no bar is made, and the frame and slider fields are left as they
    // were.
    if (!panel) return;
    const BarLook bars[] = {
        {"timeriteambay", Color::rgb(0xFF7A00), jetpackIcon, &UImanager::panelsliderbay, &UImanager::timeriteambay},
        {"timeriteamgiay", Color::rgb(0x9CD43A), sneakerIcon, &UImanager::panelslidergiay, &UImanager::timeriteamgiay},
        {"timeriteamhut", Color::rgb(0xE53935), magnetIcon, &UImanager::panelsliderhut, &UImanager::timeriteamhut},
        {"timeriteamx2", Color::rgb(0xFFC400), doubleIcon, &UImanager::panelsliderx2, &UImanager::timeriteamx2},
        {"timeriteam", Color::rgb(0xFF4FA3), boardIcon, &UImanager::panelslidervan, &UImanager::timeriteam},
    };
    // Each row sits 58 pixels below the one before: 0, -58, -116, -174, -232. The places are fixed
    // by table order, so a bar keeps its row whichever others are showing.
    float y = 0;
    for (const BarLook& look : bars) {
        buildBar(ui, panel, look, y);
        y -= kBarSize.y + 8;
    }
}

}  // namespace

void buildPowerups(engine::World& world) {
    if (auto* runner = world.findObjectOfType<Playermuving>()) {
        buildHands(*runner);
        bouncyShoe(runner->giayleft);
        bouncyShoe(runner->giayrigh);
    }
    if (auto* ui = world.findObjectOfType<UImanager>()) buildBars(*ui);
}

}  // namespace scene
