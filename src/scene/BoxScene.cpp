/*
 * Builds the mystery box panel under the canvas and leaves it hidden. The panel carries a
 * Mysterybox, which is handed the parts it works with: the closed and opened box, the burst, the
 * caption and the reward text. Panel and game flow are linked both ways, and two buttons lead
 * clicks back to Mysterybox methods. The canvas and the UImanager have to exist before this runs.
 */
#include "scene/BoxScene.h"

#include "audio/Soundmanager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "scene/UiParts.h"
#include "ui/Mysterybox.h"
#include "ui/UiBoxEffct.h"
#include "ui/UImanager.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace scene::ui;

namespace scene {
namespace {

constexpr Color kBoxBody = Color::rgb(0x7E3FD0);
constexpr Color kBoxLid = Color::rgb(0x9C5CF0);

using Operation = void (Mysterybox::*)();
// The click holds an engine::Ref and tests it before the call, so a click that finds the box gone
// runs no method. The compiler does not tie the `operation` string to the function pointer, so
// change both together.
void bind(GameObject* go, Mysterybox& box, const char* operation, Operation action) {
    auto* button = go->AddComponent<engine::Button>();
    button->operation = operation;
    button->onClick = [ref = engine::Ref<Mysterybox>(&box), action] {
        if (Soundmanager::soundmanager) Soundmanager::soundmanager->OpenSoundClic();
        if (Mysterybox* b = ref.get()) (b->*action)();
    };
}

// A wrapped box; an open one has its lid lifted over a glow.
GameObject* giftBox(const char* name, GameObject* parent, bool open) {
    // The lid's height tells the two variants apart: 160 when closed, 236 when open, a lift of 76.
    GameObject* art = over(name, parent);
    GameObject* body = at("Body", art, {0.5f, 0}, {0, 0}, {250, 170});
    paint(body, kBoxBody, 22, false);
    paint(at("Ribbon", body, {0.5f, 0.5f}, {0, 0}, {44, 170}), kGold, 0, false);
    if (open) paint(at("Glow", art, {0.5f, 0}, {0, 170}, {220, 60}), Color::rgb(0xFFF3B0, 0.9f), 30, false);
    GameObject* lid = at("Lid", art, {0.5f, 0}, {0, open ? 236.0f : 160.0f}, {290, 62});
    paint(lid, kBoxLid, 18, false);
    paint(at("Ribbon", lid, {0.5f, 0.5f}, {0, 0}, {48, 62}), kGold, 0, false);
    if (!open) {
        label("Mark", body, {0.5f, 0.5f}, {0, -4}, {160, 140}, "?", 120, kWhite);
        label("Hint", art, {0.5f, 0}, {0, -56}, {600, 48}, "TAP THE BOX!", 38, kSky);
    }
    return art;
}

// A glint that flies out of the opened box: a small white-gold star.
GameObject* sparkle() {
    // Made without a parent, because this function is handed to a Prefab as its maker.
    GameObject* glint = element("sparkle", nullptr);
    glint->tag = "bum";
    rect(glint).place({0.5f, 0.5f}, {0, 0}, {30, 30});
    paint(at("Ray", glint, {0.5f, 0.5f}, {0, 0}, {30, 7}), Color::rgb(0xFFF3B0), 3.5f, false);
    paint(at("Ray", glint, {0.5f, 0.5f}, {0, 0}, {7, 30}), Color::rgb(0xFFF3B0), 3.5f, false);
    paint(at("Core", glint, {0.5f, 0.5f}, {0, 0}, {12, 12}), kWhite, 6, false);
    glint->AddComponent<UiBoxEffct>();
    return glint;
}

}  // namespace

void buildBox(engine::World& world) {
    GameObject* canvas = GameObject::Find("Canvas");
    auto* flow = world.findObjectOfType<UImanager>();
    // Without a canvas nothing is built. Without a game flow the panel is still made, but its
    // uimanager is null and no animator is assigned.
    if (!canvas) return;

    GameObject* panel = over("panelbox", canvas);
    // Dark enough that the box and its reward stand out from the crash behind.
    paint(panel, Color::rgb(0x0B1433, 0.86f));
    auto* box = panel->AddComponent<Mysterybox>();
    box->uimanager = flow;
    box->panelbox = panel;
    if (flow) {
        flow->panelbox = panel;
        GameObject& owner = flow->gameObject();
        // An animator already on the flow's object is reused rather than doubled, and it is
        // disabled in either case.
        auto* animator = owner.GetComponent<engine::Animator>();
        if (!animator) animator = owner.AddComponent<engine::Animator>();
        animator->setEnabled(false);
        box->amin = animator;
    }

    label("Title", panel, {0.5f, 1}, {0, -40}, {1000, 110}, "MYSTERY BOX", 84, kGold)->outlineColor =
        Color::rgb(0x7A3B00);

    GameObject* burst = at("showieffcts", panel, {0.5f, 0.5f}, {0, 40}, {460, 460});
    paint(burst, Color::rgb(0xFFC400, 0.35f), 230, false);
    paint(at("Core", burst, {0.5f, 0.5f}, {0, 0}, {320, 320}), Color::rgb(0xFFFFFF, 0.3f), 160, false);
    // Sparkles stream out of the box while it stands open.
    GameObject* emitter = at("imgshow", burst, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The emitter is a child of the burst, so hiding the burst hides it too.
    emitter->AddComponent<UiBoxEffct>()->intance = engine::Prefab{"sparkle", sparkle};
    burst->SetActive(false);
    box->showieffcts = burst;

    GameObject* tapArea = at("Box", panel, {0.5f, 0.5f}, {0, 10}, {320, 320});
    // The button sits on the parent of both box variants, so the tap target stays the same
    // whichever one is shown.
    bind(tapArea, *box, "tabtothebox", &Mysterybox::tabtothebox);
    box->boxclosed = giftBox("boxclosed", tapArea, false);
    box->boxopened = giftBox("boxopened", tapArea, true);
    box->boxopened->SetActive(false);

    GameObject* caption = at("showtexbox", panel, {0.5f, 0.5f}, {0, -186}, {600, 44});
    write(caption, "YOU GOT", 34, kSky);
    caption->SetActive(false);
    box->showtexbox = caption;
    // `label` returns the text component, not its object, hence the gameObject() call to hide it.
    box->yourrandumitembox = label("yourrandumitembox", panel, {0.5f, 0.5f}, {0, -236}, {1000, 76}, "", 62, kWhite);
    box->yourrandumitembox->gameObject().SetActive(false);

    GameObject* close = bigButton("Close", panel, {1, 0}, {-30, 30}, {300, 96}, kGreen, kDeepGreen, "CLOSE", 44);
    bind(close, *box, "tabtoclosebox", &Mysterybox::tabtoclosebox);
    panel->SetActive(false);
}

}  // namespace scene
