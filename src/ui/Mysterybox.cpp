/*
 * Runs the box from showing to closing. A tap opens it only while `alowopen` is set and grants the
 * reward at once; closing needs `Closebox`. Taps clear these flags and timed coroutines set them
 * again, so each wait must be started after its flag is cleared.
 */
#include "ui/Mysterybox.h"

#include <array>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/Show.h"
#include "engine/store/SettingsStore.h"
#include "save/managerdata.h"
#include "ui/UImanager.h"

namespace {

// The grant is a member pointer, so a single call site can serve coins, skateboards and keys.
struct Reward {
    std::string_view text;
    void (managerdata::*grant)(int);
    int amount;
};

// Each with the same chance.
constexpr std::array<Reward, 4> kRewards{{
    {"Get 500 coin", &managerdata::savecoin, 500},
    {"Get 1000 coin", &managerdata::savecoin, 1000},
    {"x3 skateboard", &managerdata::savevan, 3},
    {"x1 Key revival", &managerdata::savekey, 1},
}};

}  // namespace

void Mysterybox::OnEnable() { openbox(); }

void Mysterybox::openbox() {
    show(panelbox, true);
    if (amin) {
        amin->setEnabled(true);
        amin->SetBool("box", true);
    }
}

// The art follows the animator's "open" flag every frame; without an animator the box looks
// closed.
void Mysterybox::Update() {
    const bool open = amin && amin->GetBool("open");
    show(boxclosed, !open);
    show(boxopened, open);
}

void Mysterybox::tabtothebox() {
    UImanager* ui = uimanager.get();
    if (!ui) return;
    if (ui->alowopen) {
        // Cleared before the reward is drawn, so further taps during the reopening wait grant
        // nothing.
        ui->alowopen = false;
        ui->StartCoroutine(DelayforOpen(uimanager));
        if (amin) {
            amin->Play("mian");
            amin->SetBool("open", true);
        }
        randumiteminthebox();
        show(showieffcts, true);
    }
    // Every tap on the box holds the close tap off for a moment, so a quick double tap does
    // not close the panel before the reward is seen; the moment counts from the last tap.
    ui->Closebox = false;
    // With taps at 0 s and 1 s, the first wait ends at 2 s holding 1 against a count of 2 and does
    // nothing; the second allows closing at 3 s.
    ui->StartCoroutine(delayOpen(uimanager, this, ++taps));
}

void Mysterybox::randumiteminthebox() {
    // The 4 matches the size of kRewards and must change with it.
    const Reward& reward = kRewards[static_cast<std::size_t>(engine::Random::Range(0, 4))];
    if (yourrandumitembox) yourrandumitembox->text = reward.text;
    if (managerdata* data = managerdata::manager.get()) {
        engine::StoreTransaction grant;
        (data->*reward.grant)(reward.amount);
    }
    if (yourrandumitembox) yourrandumitembox->gameObject().SetActive(true);
    show(showtexbox, true);
}

void Mysterybox::tabtoclosebox() {
    UImanager* ui = uimanager.get();
    if (!ui || !ui->Closebox) return;
    show(showieffcts, false);
    if (amin) {
        amin->SetBool("open", false);
        amin->SetBool("box", false);
    }
    if (yourrandumitembox) yourrandumitembox->gameObject().SetActive(false);
    show(showtexbox, false);
    if (amin) amin->setEnabled(false);
    show(panelbox, false);
    if (!ui->buyitemboxintheshop) {
        ui->StartCoroutine(ui->playopenmenumainsocore());
    } else {
        // Cleared once used, so a later box not bought in the shop leads to the results.
        ui->buyitemboxintheshop = false;
        // Back in the shop, which shows what the box gave.
        ui->onpenshop();
    }
}

engine::Coroutine Mysterybox::DelayforOpen(engine::Ref<UImanager> ui) {
    co_await engine::seconds(kReopenSeconds);
    if (ui) ui->alowopen = true;
}

engine::Coroutine Mysterybox::delayOpen(engine::Ref<UImanager> ui, engine::Ref<Mysterybox> box, int tap) {
    co_await engine::seconds(kCloseLockSeconds);
    // Both references are checked again because either object may be gone after the wait.
    if (ui && box && box->taps == tap) ui->Closebox = true;
}
