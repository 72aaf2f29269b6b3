#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// A coin on the track once the visibility volume has reached it: it spins, flies to the runner
// under the magnet, and the last coins of a flight's trail end the flight when passed. In a world
// that is never drawn a coin with none of that to do rests (Component::setResting): the magnet's
// bar wakes every resting coin as it raises the magnet, and making a coin a flight's end wakes it.
class Chekdestroi final : public engine::Component {
public:
    engine::Ref<engine::GameObject> coin;  // the spinning part, "Coincon"
    bool rotaychidcoi = false;
    float speed = 10;  // pull speed under the magnet

    void Awake() override;
    void Update() override;

    // How far a coin has turned `seconds` after it began to spin: 150 degrees a second about its
    // upright axis.
    static engine::Quaternion turnAfter(double seconds);

private:
    engine::Coroutine startspin(float after);
    // The frame of a coin with something to do: a flight's end coin, under the magnet, or drawn.
    void react(bool flightEnd, bool spinDrawn);
    void pull(const engine::Vector3& runner);

    // The spinning part's rotation, and the engine time, when it began to spin.
    engine::Quaternion restRotation_{1, 0, 0, 0};
    double spinningSince_ = 0;
};
