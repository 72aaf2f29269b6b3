// The settings panel: opened from the main menu, or from the pause panel over the main menu as
// a backdrop; closing it returns to where it was opened.
#include "ui/UImanager.h"
#include "ui/inthepanelpause.h"

void UImanager::cliconthesetting() {
    LoadDataSound();
    show(showsetting, true);
}

void UImanager::closeonthesetting() {
    show(showsetting, false);
    if (inthepanelpause::ispause && inthepanelpause::pauses) inthepanelpause::pauses->closemenuseting();
}
