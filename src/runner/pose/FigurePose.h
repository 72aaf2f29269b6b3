#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// One pose of a jointed figure: joint angles (degrees about local x, y, z; about x, negative
// swings a hanging limb forward, towards +z) and the offset of the part that carries the whole
// figure.
struct FigurePose {
    engine::Vector3 body{0, 0, 0};
    engine::Vector3 bodyOffset{0, 0, 0};
    engine::Vector3 torso{0, 0, 0};
    engine::Vector3 head{0, 0, 0};
    engine::Vector3 armL{0, 0, 0}, armR{0, 0, 0};
    engine::Vector3 legL{0, 0, 0}, legR{0, 0, 0};

    // Moves every value the fraction `k` of the way towards `target`.
    void easeTowards(const FigurePose& target, float k);
};

// The joints of a figure in the scene; `body` carries the whole figure (lean, fall, crouch, bob).
struct FigureJoints {
    engine::Ref<engine::GameObject> body, torso, head, armL, armR, legL, legR;

    // Turns each joint present to the pose; without `upperBody`, only the body and the legs.
    void place(const FigurePose& pose, bool upperBody = true) const;
};
