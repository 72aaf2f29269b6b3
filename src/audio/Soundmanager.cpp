/*
 * Plays, pauses and resumes sounds through the audio sources of child objects. Start() must run
 * first to find the children; after that effects go through playEffect(), which asks the stored
 * switch, and the music goes through resume() and pause(), which leave that check to their
 * callers. A child or source that is missing turns the call into nothing.
 */
#include "audio/Soundmanager.h"

#include "engine/audio/AudioSource.h"
#include "save/managerdata.h"

namespace {

engine::AudioSource* sourceOf(const engine::Ref<engine::GameObject>& sound) {
    return sound ? sound->GetComponent<engine::AudioSource>() : nullptr;
}

engine::Ref<engine::GameObject> child(engine::GameObject& parent, const char* name) {
    engine::Transform* t = parent.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

// Drops the instance and puts the pitch back to its starting value, since both are static and
// would otherwise outlive the runtime they belong to.
void Soundmanager::ResetClassWide() {
    soundmanager = nullptr;
    pitchsound = 0.75f;
}

void Soundmanager::Start() {
    soundmanager = this;
    backgrod = child(gameObject(), "backgroud");
    police = child(gameObject(), "police");
    slide = child(gameObject(), "slide");
    coin = child(gameObject(), "coin");
    rung = child(gameObject(), "rung");
    Getitem = child(gameObject(), "Getitem");
    UIclick = child(gameObject(), "Uiclick");
    PlayAgian = child(gameObject(), "PlayAgian");
    newhighscore = child(gameObject(), "newhighscore");
    // No music until the loading screen is over.
    pause(backgrod);
}

// Without a managerdata the switch reads as 0, so effects stay silent and PlayBackgroudSound()
// pauses the music.
int Soundmanager::setting() { return managerdata::manager ? managerdata::manager->getsetting() : 0; }

void Soundmanager::playEffect(const engine::Ref<engine::GameObject>& sound) {
    if (setting() != 1) return;
    if (auto* source = sourceOf(sound)) source->Play();
}

void Soundmanager::resume(const engine::Ref<engine::GameObject>& sound) {
    auto* source = sourceOf(sound);
    if (!source) return;
    // Paused is tested first, so a paused source is taken up again with UnPause() and Play() is
    // left for one that is neither paused nor playing.
    if (source->isPaused()) {
        source->UnPause();
    } else if (!source->isPlaying()) {
        source->Play();
    }
}

void Soundmanager::pause(const engine::Ref<engine::GameObject>& sound) {
    if (auto* source = sourceOf(sound)) source->Pause();
}

void Soundmanager::PlayBackgroudSound() {
    // Read once, so both tests see the same value.
    const int on = setting();
    if (on == 1) {
        resume(backgrod);
    } else if (on == 0) {
        pause(backgrod);
    }
}

void Soundmanager::PlayPoliceSound() { playEffect(police); }
void Soundmanager::PlaySwipe() { playEffect(slide); }
void Soundmanager::Getitemplay() { playEffect(Getitem); }
void Soundmanager::Playruang() { playEffect(rung); }
void Soundmanager::PlayAgain() { playEffect(PlayAgian); }
void Soundmanager::PlaynewHighscore() { playEffect(newhighscore); }
void Soundmanager::OpenSoundClic() { playEffect(UIclick); }

// Starts no source; it only moves the pitch on. Each coin adds 0.01 from 0.75, and on reaching
// 1.3, after about 55 coins, it drops back to 0.75. With the switch off it stays put.
void Soundmanager::PlayCoinSound() {
    if (setting() != 1) return;
    pitchsound += 0.01f;
    if (pitchsound >= 1.3f) pitchsound = 0.75f;
}

void Soundmanager::Pause() {
    pause(backgrod);
    pause(police);
}

// Takes up the music alone; the siren that Pause() also paused is left as it is.
void Soundmanager::Continued() {
    if (setting() == 1) resume(backgrod);
}
