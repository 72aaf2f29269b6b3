#include "shop/rotaychilditem.h"

#include "shop/Canvatbuyshop.h"

void rotaychilditem::Awake() {
    istrue = false;
    child = gameObject().FindChild("item");
}

void rotaychilditem::Update() {
    if (!istrue || !child) return;
    // A fixed step per frame: characters turn slowly, boards quickly.
    child->transform().Rotate({0, 0, Canvatbuyshop::openshopcharacter ? 1.5f : 4.0f});
}
