/*
 * Sets point filtering once, on waking; null entries are skipped.
 */
#include "decor/FontFix.h"

void FontFix::Awake() {
    for (engine::Font* font : fonts)
        if (font) font->mainTexture.filterMode = engine::FilterMode::Point;
}
