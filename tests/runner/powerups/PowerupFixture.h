#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "runner/Playermuving.h"
#include "track/Makesupway.h"
#include "track/Manageritem.h"
#include "ui/FlowFixture.h"

// The whole game scene with the track's own pickup templates at hand.
class PowerupFixture : public FlowFixture {
public:
    using Kind = engine::Prefab Makesupway::*;

protected:

    Playermuving& runner() { return *Playermuving::player; }
    Makesupway& track() { return *Makesupway::makemap; }
    engine::Vector3 position() { return runner().transform().position(); }

    // A copy of a pickup template level with the runner, well off the track, so only the
    // reaction under test takes it.
    engine::GameObject& pickup(Kind kind) {
        const engine::Vector3 at = position();
        return *engine::GameObject::Instantiate(track().*kind, {30, 0.7f, at.z}, engine::Quaternion(1, 0, 0, 0));
    }
    // The runner touches a fresh pickup of this kind; the reaction's answer.
    bool take(Kind kind, engine::Ref<engine::GameObject>* item = nullptr) {
        engine::GameObject& made = pickup(kind);
        if (item) *item = &made;
        return runner().OnPickup(made);
    }
    // A run under way from the menu, the start ramp done.
    void inRun() {
        toMenu();
        startRun();
        ASSERT_GT(framesUntil([] { return Playermuving::speedmuving >= 15; }), 0);
    }
    bool animator(const char* name) { return runner().animationPlayer && runner().animationPlayer->GetBool(name); }
    static bool visible(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
    // Frames of engine time `seconds` long at the current time scale.
    void engineSeconds(double seconds) {
        const double until = engine::Time::time + seconds;
        while (engine::Time::time < until - 1e-9) frames(1);
    }
};
