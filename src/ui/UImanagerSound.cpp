// The sound switch of the settings: one stored value silences every sound of the game.
#include "audio/Soundmanager.h"
#include "save/managerdata.h"
#include "ui/UImanager.h"

void UImanager::changesound() {
    managerdata* data = managerdata::manager.get();
    if (!data) return;
    const int on = data->getsetting();
    if (on == 0 || on == 1) data->savesetting(1 - on);
    LoadDataSound();
    if (Soundmanager::soundmanager) Soundmanager::soundmanager->PlayBackgroudSound();
}

void UImanager::LoadDataSound() {
    const int on = Soundmanager::setting();
    if (on == 0) {
        show(notshowsound, true);
        write(showsown, "Sound OFF");
    } else if (on == 1) {
        show(notshowsound, false);
        write(showsown, "Sound On");
    }
}
