/*
 * Publishes itself as the class-wide instance on waking and hides two scenery parts separately.
 */
#include "track/mapitro.h"

void mapitro::ResetClassWide() { instance = nullptr; }

void mapitro::Awake() { instance = this; }

void mapitro::Muvingship() {
    if (CSSidie) CSSidie->SetActive(false);
}

void mapitro::HidemapItro() {
    if (mapitroativer) mapitroativer->SetActive(false);
}
