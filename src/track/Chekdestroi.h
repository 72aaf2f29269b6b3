#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// A coin on the track once the visibility volume has reached it: it spins, flies to the runner
// under the magnet, and the last coins of a flight's trail end the flight when passed.
class Chekdestroi final : public engine::Component {
public:
    engine::Ref<engine::GameObject> coin;  // the spinning part, "Coincon"
    bool rotaychidcoi = false;
    float speed = 10;  // pull speed under the magnet

    void Awake() override;
    void Update() override;

    // This frame's turn of a spinning coin (150 degrees a second about its upright axis); worked
    // out once for all the coins on the track.
    static const engine::Quaternion& spinstep();

private:
    engine::Coroutine startspin(float after);
    void pull(const engine::Vector3& runner);
};
