#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// A coin placed with the scenery rather than laid by the track: it spins and goes away once a
// run has ended out on the track.
class coin : public engine::Component {
public:
    engine::Ref<engine::GameObject> rotaychidcoimian;  // the spinning part
    bool rotaychidcoi = false;

    void Awake() override;
    void Update() override;

private:
    engine::Coroutine startspin(float after);

    // The spinning part's rotation, and the engine time, when it began to spin.
    engine::Quaternion restRotation_{1, 0, 0, 0};
    double spinningSince_ = 0;
};
