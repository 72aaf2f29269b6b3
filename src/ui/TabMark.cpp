/*
 * Reads the page's state every late update instead of storing a selection, so the look cannot fall
 * out of step.
 */
#include "ui/TabMark.h"

#include "engine/core/GameObject.h"
#include "engine/core/Show.h"

// An unset page counts as not selected.
bool TabMark::selected() const { return page && page->activeInHierarchy(); }

void TabMark::LateUpdate() {
    const bool on = selected();
    const Look& look = on ? selectedLook : otherLook;
    if (face) face->color = look.face;
    if (lip) lip->color = look.lip;
    if (caption) caption->color = look.caption;
    engine::show(underline, on);
}
