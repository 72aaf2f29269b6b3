/*
 * Decides visibility afresh each late update; without a cover the element shows.
 */
#include "ui/HiddenUnder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Show.h"

void HiddenUnder::LateUpdate() { engine::show(element, !(cover && cover->activeInHierarchy())); }
