#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"

// The visibility volume travelling with the runner: it switches coins and pickups on as they
// come near, removes passed ones and hides passed obstacles until their group is drawn again.
class goodCPU : public engine::Component {
public:
    static inline engine::Instance<goodCPU> intance;
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Markers put on the latest coin switched on, one per lane.
    engine::Ref<engine::GameObject> bum, bumleft, bumright;

    void Awake() override;
    // The volume comes on whenever a run (re)starts: at a start, a restart and once the track
    // is back in place after a revive.
    void Update() override;
    // Switches the volume on or off (off at the end of a run).
    void GetStartrotay(bool value);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool wasPlaying_ = false;
};
