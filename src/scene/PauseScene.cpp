#include "scene/PauseScene.h"

#include <functional>

#include "audio/Soundmanager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "scene/UiParts.h"
#include "ui/CountdownAnimation.h"
#include "ui/Delaystart.h"
#include "ui/UImanager.h"
#include "ui/inthepanelpause.h"

using engine::GameObject;

namespace scene {
namespace {

using namespace ui;

// Every button clicks, then runs its operation.
std::function<void()> clicking(std::function<void()> action) {
    return [action = std::move(action)] {
        if (Soundmanager::soundmanager) Soundmanager::soundmanager->OpenSoundClic();
        action();
    };
}

engine::Button* bind(GameObject* go, const char* operation, std::function<void()> action) {
    auto* button = go->AddComponent<engine::Button>();
    button->operation = operation;
    button->onClick = clicking(std::move(action));
    return button;
}

}  // namespace

void buildPause(engine::World& world) {
    UImanager* ui = world.findObjectOfType<UImanager>();
    GameObject* root = over("inthepanelpause", nullptr);
    auto* pause = root->AddComponent<inthepanelpause>();
    const engine::Ref<inthepanelpause> pauses(pause);
    const engine::Ref<UImanager> flow(ui);

    GameObject* panel = over("panelpause", root);
    paint(panel, kShade);
    pause->panelpause = panel;
    GameObject* box = card("Card", panel, {0.5f, 0.5f}, {0, 0}, {620, 520}, kGold, kNavy);
    write(at("Title", box, {0.5f, 1}, {0, -30}, {580, 100}), "PAUSED", 84, kGold)->outlineColor =
        engine::Color::rgb(0x7A3B00);

    GameObject* resume = bigButton("Resume", box, {0.5f, 0.5f}, {0, 10}, {460, 140}, kGreen, kDeepGreen, "RESUME", 64);
    bind(resume, "Resume", [pauses] {
        if (pauses) pauses->Resume();
    });

    GameObject* home = bigButton("Home", box, {0.5f, 0}, {-116, 40}, {212, 120}, kBlue, kDeepBlue, "HOME", 44);
    bind(home, "gotohome", [flow] {
        if (flow) flow->gotohome();
    });
    GameObject* settings = bigButton("Settings", box, {0.5f, 0}, {116, 40}, {212, 120}, kOrange, kDeepOrange, "", 0);
    gearIcon(faceOf(settings), 72, kDeepOrange);
    bind(settings, "OnenMenuSetting", [pauses] {
        if (pauses) pauses->OnenMenuSetting();
    });
    panel->SetActive(false);

    // The countdown sits over the frozen run: no shade, one huge number.
    GameObject* countdown = at("showtextwhait", root, {0.5f, 0.5f}, {0, 40}, {600, 400});
    auto* number = write(countdown, "3", 260, kGold);
    number->outlineColor = engine::Color::rgb(0x7A3B00);
    countdown->AddComponent<Delaystart>()->delaysecon = number;
    countdown->AddComponent<CountdownAnimation>();
    pause->amindelay = countdown->AddComponent<engine::Animator>();
    pause->showtextwhait = countdown;
    countdown->SetActive(false);

    if (!ui) return;
    // No main-menu backdrop: the settings show over the paused run itself. The menu has no
    // backdrop of its own (the 3D scene is its backdrop), so it would only lay its title and
    // balances over the run's display.
    if (ui->btnplay) pause->tabplaymain = &ui->btnplay->gameObject();
    if (ui->BtnPause) {
        if (auto* button = ui->BtnPause->GetComponent<engine::Button>()) {
            button->onClick = clicking([pauses] {
                if (pauses) pauses->pause();
            });
        }
    }
}

}  // namespace scene
