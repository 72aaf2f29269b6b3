/*
 * Schedules its own removal before anything else, so the early returns for "bum2" or a muted game
 * still leave a flash that disappears.
 */
#include "track/effectcoin.h"

#include "engine/audio/AudioSource.h"
#include "audio/Soundmanager.h"
#include "engine/core/GameObject.h"
#include "save/managerdata.h"

void effectcoin::Awake() {
    engine::GameObject::Destroy(&gameObject(), 0.3f);
    if (gameObject().name == "bum2") return;
    if (!managerdata::manager || managerdata::manager->getsetting() != 1) return;
    if (auto* sound = GetComponent<engine::AudioSource>()) {
        sound->pitch = Soundmanager::pitchsound;
        sound->Play();
    }
}
