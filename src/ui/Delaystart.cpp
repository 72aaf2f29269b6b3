/*
 * Each step writes the number before lowering it, so calls show 3, 2, 1.
 */
#include "ui/Delaystart.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/inthepanelpause.h"

void Delaystart::Start() {
    Getvalue();
    delaysecons = 3;
}

void Delaystart::showdelaytext() {
    Getvalue();
    --delaysecons;
    if (delaysecons > 0) return;
    // Put back before hiding, so the next showing counts from 3 again.
    delaysecons = 3;
    engine::Time::timeScale = inthepanelpause::datatime;
    gameObject().SetActive(false);
}

void Delaystart::Getvalue() {
    if (delaysecon) delaysecon->text = std::to_string(delaysecons);
}
