#pragma once
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "runner/Playermuving.h"
#include "support/GameFixture.h"
#include "track/Makesupway.h"
#include "track/goodCPU.h"

// The real "mainlv" scene with the track laid out as the game starts it. Frames run at time
// scale 1 whatever the menus and dialogs set, so the track's timing is what the tests see. Tests
// that walk the runner along the track move it as a ghost: with its rigid body off only the
// track reacts to it.
class TrackFixture : public GameFixture {
protected:
    // The start-up layout takes about 3.8 s: pieces, the fifteen groups and the opening groups.
    static constexpr int kStartUpFrames = 240;

    void startUp() {
        loadMainScene();
        play(kStartUpFrames);
    }
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Time::timeScale = 1;
            world->step(1.0 / 60.0);
        }
    }
    // Frames at time scale 1 for `s` seconds.
    void seconds(float s) { play(static_cast<int>(s * 60.0f + 0.5f)); }

    Makesupway& track() { return *Makesupway::makemap; }
    Playermuving& runner() { return *Playermuving::player; }
    float runnerZ() { return runner().transform().position().z; }

    void ghost() {
        if (auto* body = runner().GetComponent<engine::Rigidbody>()) body->setEnabled(false);
    }
    void putRunner(float z, float x = 0, float y = 0.8f) { runner().transform().setPosition({x, y, z}); }
    // Moves the ghost runner forward `step` units a frame up to `z`, calling `each` after every frame.
    template <class Each>
    void walkTo(float z, float step, Each each) {
        while (runnerZ() < z) {
            putRunner(std::min(z, runnerZ() + step));
            play(1);
            each();
        }
    }
    void walkTo(float z, float step = 1) {
        walkTo(z, step, [] {});
    }
    // Switches the visibility volume on, as the start of a run does.
    void visibilityOn() { goodCPU::intance->GetStartrotay(true); }

    static engine::Vector3 at(const engine::Ref<engine::GameObject>& object) { return object->transform().position(); }
    static float zOf(const engine::Ref<engine::GameObject>& object) { return at(object).z; }
    static int alive(const ObjectList& list) {
        int n = 0;
        for (const auto& o : list) n += o ? 1 : 0;
        return n;
    }
    // Keeps the runner's position from reaching a laying point, for tests that draw by hand.
    static void noLayingPoints() { Makesupway::checkshowx = 1e9f; }
    // The obstacle group that a draw index stands for.
    static int groupOf(int index) {
        static constexpr std::array<int, 15> table = {4, 2, 3, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        return table[static_cast<std::size_t>(index)];
    }
    // The group whose first object is active and lies furthest ahead, or 0.
    int groupAhead() {
        int found = 0;
        float best = -1e9f;
        for (int g = 1; g <= 15; ++g) {
            const ObjectList& list = *track().mapemty(g);
            if (!list.empty() && list.front()->activeSelf() && zOf(list.front()) > best) {
                best = zOf(list.front());
                found = g;
            }
        }
        return found;
    }
};
