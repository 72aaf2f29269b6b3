#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// The pause panel of a run. Pausing freezes engine time and the music; resuming hides the
// panel at once and leaves the countdown on `showtextwhait` to give the time back. The same
// component opens the settings over the main menu as a backdrop while the run is paused.
class inthepanelpause : public engine::Component {
public:
    static inline engine::Instance<inthepanelpause> pauses;
    static inline float datatime = 1;     // the time scale in force when the run was paused
    static inline bool ispause = false;   // the settings were opened from the pause panel
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Set by the scene.
    engine::Ref<engine::GameObject> panelpause;     // the pause panel
    engine::Ref<engine::GameObject> panelshowitem;  // the headstart button's holder, hidden while paused
    engine::Ref<engine::GameObject> showtextwhait;  // the countdown object, carrying Delaystart
    engine::Ref<engine::Animator> amindelay;        // the countdown's animator, parameter "delay"
    // The settings over the main-menu backdrop.
    engine::Ref<engine::GameObject> panelmain;
    engine::Ref<engine::GameObject> panelseting;
    engine::Ref<engine::GameObject> btnMe;
    engine::Ref<engine::GameObject> btnbuyvan, btnsetinginthemain, btnopenshopinthemain, tabplaymain;

    void Start() override;
    // Losing the foreground in a run always pauses it, whatever the moment; coming back leaves
    // it paused for the player.
    void OnApplicationPause(bool paused) override;
    void Update() override;

    void pause();
    void Resume();
    void OnenMenuSetting();
    void closemenuseting();

private:
    void holdWhileAway();
    void stopTheRun();
    bool away_ = false;  // the game is in the background or has lost the focus
};
