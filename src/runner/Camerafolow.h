#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/runtime/Runtime.h"

// The game camera: sits at the rig's point during a run and turns smoothly towards the look-at
// point. It shakes on impacts, spawns the flash, dips when a flight begins and ends the flight
// flags once the runner has come down.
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
};
