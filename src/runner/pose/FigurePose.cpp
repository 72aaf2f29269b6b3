#include "runner/pose/FigurePose.h"

#include "engine/core/Transform.h"

namespace {

void turn(const engine::Ref<engine::GameObject>& joint, const engine::Vector3& angles) {
    if (joint) joint->transform().setLocalEulerAngles(angles);
}

}  // namespace

void FigurePose::easeTowards(const FigurePose& target, float k) {
    for (auto member : {&FigurePose::body, &FigurePose::bodyOffset, &FigurePose::torso, &FigurePose::head,
                        &FigurePose::armL, &FigurePose::armR, &FigurePose::legL, &FigurePose::legR})
        this->*member += (target.*member - this->*member) * k;
}

void FigureJoints::place(const FigurePose& pose, bool upperBody) const {
    turn(body, pose.body);
    if (body) body->transform().setLocalPosition(pose.bodyOffset);
    turn(legL, pose.legL);
    turn(legR, pose.legR);
    if (!upperBody) return;
    turn(torso, pose.torso);
    turn(head, pose.head);
    turn(armL, pose.armL);
    turn(armR, pose.armR);
}
