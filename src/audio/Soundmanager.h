#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// All music and most sound effects of the game, behind the one sound switch (store entry
// "setting": 1 on, 0 off). Each sound is a direct child object with its own audio source.
class Soundmanager : public engine::Component {
public:
    // The nine sound children, looked up by name when the component starts.
    engine::Ref<engine::GameObject> backgrod;      // "backgroud": the music
    engine::Ref<engine::GameObject> police;        // "police": the siren
    engine::Ref<engine::GameObject> slide;         // "slide": swipe and jump
    engine::Ref<engine::GameObject> coin;          // "coin": kept; the pickup effects play their own
    engine::Ref<engine::GameObject> rung;          // "rung": impact shake
    engine::Ref<engine::GameObject> Getitem;       // "Getitem": power-up pickup
    engine::Ref<engine::GameObject> UIclick;       // "Uiclick": button click
    engine::Ref<engine::GameObject> PlayAgian;     // "PlayAgian": revive
    engine::Ref<engine::GameObject> newhighscore;  // "newhighscore": new best score fanfare

    static inline engine::Instance<Soundmanager> soundmanager;
    // Pitch of the next coin sound; it keeps climbing across runs and scene loads.
    static inline float pitchsound = 0.75f;
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    void Start() override;

    void PlayBackgroudSound();
    void PlayPoliceSound();
    void PlaySwipe();
    void Getitemplay();
    void Playruang();
    void PlayAgain();
    void PlaynewHighscore();
    void OpenSoundClic();
    void PlayCoinSound();
    void Pause();
    void Continued();

    // The stored switch: 1 on, 0 off; other values leave things as they are.
    static int setting();

private:
    static void playEffect(const engine::Ref<engine::GameObject>& sound);
    // Resumes a paused source, starts a stopped one, leaves a playing one alone.
    static void resume(const engine::Ref<engine::GameObject>& sound);
    static void pause(const engine::Ref<engine::GameObject>& sound);
};
