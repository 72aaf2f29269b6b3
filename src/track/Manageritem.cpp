/*
 * Clears the shared power-up flags whenever a new component takes over mngitem; only the runtime
 * reset also drops the waiting box.
 */
#include "track/Manageritem.h"

void Manageritem::ResetClassWide() {
    mngitem = nullptr;
    DeleteAllItemWendie();
    box = false;
}

void Manageritem::Awake() {
    mngitem = this;
    DeleteAllItemWendie();
}

void Manageritem::DeleteAllItemWendie() {
    giay = false;
    x2coin = false;
    hutcoin = false;
    baycoin = false;
    van = false;
    baylongcoin = false;
    usingbayitembuy = false;
}
