#include "runner/RigStartAnimation.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"

void RigStartAnimation::Awake() {
    animator_ = GetComponent<engine::Animator>();
    if (engine::Animator* animator = animator_.get()) play_ = animator->slotOf("play");
}

void RigStartAnimation::LateUpdate() {
    engine::Animator* animator = animator_.get();
    if (!animator || !camera || !point) return;
    if (!sweeping_) {
        if (!animator->GetBool(play_)) return;
        sweeping_ = true;
        elapsed_ = 0;
        from_ = camera->transform().position();
        animator->Play("start");
    }
    elapsed_ += engine::Time::deltaTime;
    const float t = std::min(elapsed_ / length, 1.0f);
    const float eased = t * t * (3 - 2 * t);
    camera->transform().setPosition(engine::math::Lerp(from_, point->transform().position(), eased));
    // The start operation sets the start speed's ramp going, so it waits until the game flow
    // has begun the run with its slow start speed.
    if (t < 1 || !Playermuving::isplay) return;
    sweeping_ = false;
    animator->SetBool("play", false);
    animator->Play("run");
    if (auto* rig = GetComponent<Perencamera>()) rig->playallgame();
}
