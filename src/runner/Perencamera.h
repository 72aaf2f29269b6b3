#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// The camera rig: follows the runner with its own damping for height, across and along the
// track, carries the camera's point during a run, and owns the start of every run (runner on
// the start line, the start time scale, the speed ramp or the dolly-in of a restart).
class Perencamera : public engine::Component {
public:
    static inline engine::Instance<Perencamera> managerscen;
    static inline float heightDamping = 2;           // rate of the vertical follow
    static inline float heightDamping2 = 3;          // rate of the soft forward follow
    static inline bool isfolowwenstartnew = false;   // the camera is carried by the rig
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Set by the scene.
    engine::Ref<engine::GameObject> target;  // the runner
    float distance = 10;                     // behind the runner once the follow is rigid
    float height = 3;                        // above the runner; the runner's zones set 0, 1 or 3
    float height1 = 0;                       // across the track from the runner
    float height2 = -5;                      // along the track while the follow is soft
    float heightDamping1 = 2;                // rate of the sideways follow
    engine::Ref<engine::GameObject> EffctsFly;  // speed lines of the long flight

    float wantedHeight = 0, wantedHeight1 = 0, wantedHeight2 = 0;
    float currentHeight = 0, currentHeight1 = 0, currentHeight2 = 0;
    engine::Ref<engine::Animator> amin;
    bool isfolowsoll = true;  // soft forward follow until the start ramp or dolly ends
    bool alow = true;         // a start may run

    void Awake() override;
    void LateUpdate() override;

    void playallgame();
    void GetItemFly();
    void DeleteIItemFly();
    void ShowEffcts(bool value);
    void locktheagain();
    void HidemapItro();
    void OpenUIAnimation();

    engine::Coroutine delay();
    engine::Coroutine delaydisball();
    engine::Coroutine checkstart();
    engine::Coroutine folowTaget();
    // After a run ends without a revive: the rig and the camera follow the runner back to its
    // start line for the results.
    engine::Coroutine delayfolowcameradie();

private:
    void follow();
};
