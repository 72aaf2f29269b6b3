#include "scene/SettingsScene.h"

#include "audio/Soundmanager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "scene/UiParts.h"
#include "scene/FlowButton.h"
#include "ui/FoldingCard.h"
#include "ui/HiddenUnder.h"
#include "ui/UImanager.h"
#include "ui/inthepanelpause.h"

using engine::GameObject;

namespace scene {
namespace {

using namespace ui;

constexpr float kCardHeight = 560;

// A loudspeaker: the box, the cone and two sound waves.
void speakerIcon(GameObject* parent) {
    paint(at("Box", parent, {0.5f, 0.5f}, {-26, 0}, {22, 30}), kWhite, 4, false);
    for (int i = 0; i < 4; ++i)
        paint(at("Cone", parent, {0.5f, 0.5f}, {-10 + 7.0f * static_cast<float>(i), 0}, {8, 34 + 10.0f * static_cast<float>(i)}),
              kWhite, 3, false);
    paint(at("Wave", parent, {0.5f, 0.5f}, {28, 0}, {8, 34}), kWhite, 4, false);
    paint(at("Wave2", parent, {0.5f, 0.5f}, {42, 0}, {8, 54}), kWhite, 4, false);
}

}  // namespace

void buildSettings(engine::World& world) {
    UImanager* ui = world.findObjectOfType<UImanager>();
    if (!ui) return;
    const engine::Ref<UImanager> flow(ui);

    GameObject* panel = over("showsetting", nullptr);
    paint(panel, kShade);
    ui->showsetting = panel;
    // The title and the sound switch hang from the card's top, the close button stands on its
    // bottom; over a paused run the privacy entry between them is left out and the card closes up.
    GameObject* box = card("Card", panel, {0.5f, 0.5f}, {0, 0}, {600, kCardHeight}, kSky, kNavy);
    write(at("Title", box, {0.5f, 1}, {0, -30}, {560, 90}), "SETTINGS", 72, kWhite);

    GameObject* sound = bigButton("Sound", box, {0.5f, 1}, {0, -155}, {480, 130}, kBlue, kDeepBlue, "", 0);
    GameObject* icon = at("Speaker", faceOf(sound), {0, 0.5f}, {30, 0}, {110, 100});
    speakerIcon(icon);
    // The mark over the speaker while the sound is off.
    GameObject* mark = at("notshowsound", icon, {0.5f, 0.5f}, {0, 0}, {104, 104});
    ui->notshowsound = paint(mark, engine::Color(0, 0, 0, 0), 0, false);
    paint(at("Slash", mark, {0.5f, 0.5f}, {0, 0}, {118, 16}), kRed, 8, false);
    paint(at("Slash2", mark, {0.5f, 0.5f}, {0, 0}, {16, 118}), kRed, 8, false);
    mark->SetActive(false);
    // Room for the longer "Sound OFF" on one line beside the speaker.
    ui->showsown = write(at("showsown", faceOf(sound), {1, 0.5f}, {-18, 0}, {300, 90}), "Sound On", 44);
    bind(sound, flow, "changesound", &UImanager::changesound);

    GameObject* privacy =
        bigButton("Privacy", box, {0.5f, 0}, {0, 150}, {480, 90}, kOrange, kDeepOrange, "PRIVACY", 42);
    bind(privacy, flow, "showGdprAsk", &UImanager::showGdprAsk);
    auto* fold = box->AddComponent<FoldingCard>();
    fold->row = privacy;
    fold->height = kCardHeight;
    fold->fold = 116;  // the entry and the space above the close button
    GameObject* close = bigButton("Close", box, {0.5f, 0}, {0, 34}, {300, 90}, kRed, kDeepRed, "CLOSE", 44);
    bind(close, flow, "closeonthesetting", &UImanager::closeonthesetting);
    panel->SetActive(false);

    // The main menu's way in, under its shop button in the top-left corner.
    GameObject* open = nullptr;
    GameObject* shop = nullptr;
    if (GameObject* menu = ui->panelmain.get()) {
        open = bigButton("btnsetinginthemain", menu, {0, 1}, {24, -126}, {96, 96}, kSky, kDeepBlue, "", 0);
        shop = menu->FindChild("Shop");
        gearIcon(faceOf(open), 60, kDeepBlue);
        bind(open, flow, "cliconthesetting", &UImanager::cliconthesetting);
    }
    if (auto* pause = world.findObjectOfType<inthepanelpause>()) {
        pause->panelseting = panel;
        pause->btnsetinginthemain = open;
        pause->btnopenshopinthemain = shop;
        // Out of reach in a paused run: closing the consent dialog would set the run going
        // behind the pause panel.
        pause->btnMe = privacy;
        // Over the pause panel only the settings' card shows; the pause's comes back on closing.
        if (GameObject* paused = pause->panelpause.get()) {
            auto* under = paused->AddComponent<HiddenUnder>();
            under->element = paused->FindChild("Card");
            under->cover = panel;
        }
    }
}

}  // namespace scene
