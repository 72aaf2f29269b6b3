#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/runtime/Runtime.h"

class Playermuving;

// The game camera: sits at the rig's point during a run and turns smoothly towards the look-at
// point. It shakes on impacts, spawns the flash, dips when a flight begins and ends the flight
// flags once the runner has come down. It never stands inside solid scenery nor behind a bridge
// deck from the runner: then it moves in towards the runner.
class Camerafolow : public engine::Component {
public:
    static inline engine::Instance<Camerafolow> camfolowplayer;
    static inline float speed = 1.5f;  // turn rate towards the look-at point
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Set by the scene.
    engine::Ref<engine::GameObject> tagetlockat;  // the look-at point
    engine::Ref<engine::GameObject> folowtofly;   // the rig's point the camera sits at
    engine::Prefab Effects;                       // the flash

    engine::Ref<engine::GameObject> child;  // the last flash made
    bool alowcall = true;                   // the flight dip may run

    void Awake() override;
    void LateUpdate() override;

    engine::Coroutine Effect();
    void Intanceectff();
    engine::Coroutine dowcamwenFly();
    void ShowShop3D();
    void HideShop3D();
    void folowinthelos(float x, float y, float z);

private:
    // Moves the camera up, down or in towards the runner as far as solid scenery asks, and
    // lets it go back to where it was put gradually.
    void keepClearOfScenery(const Playermuving& runner);

    float lift_ = 0;       // how far a deck has moved the camera up (or down) from its place
    float clearance_ = 1;  // the share of the way from the runner to that spot it stands at
};
