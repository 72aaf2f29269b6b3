#include "runner/pose/CharacterPose.h"

#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

// Each cue and the animator parameter it reads.
constexpr std::pair<std::string_view, bool CharacterPose::Cues::*> kCues[] = {
    {"cash", &CharacterPose::Cues::cash},
    {"die", &CharacterPose::Cues::die},
    {"bay", &CharacterPose::Cues::bay},
    {"flylong", &CharacterPose::Cues::flylong},
    {"van", &CharacterPose::Cues::van},
    {"downhavevan", &CharacterPose::Cues::downhavevan},
    {"nam", &CharacterPose::Cues::nam},
    {"jump", &CharacterPose::Cues::jump},
    {"muvinftoright", &CharacterPose::Cues::muvinftoright},
    {"muvingtolef", &CharacterPose::Cues::muvingtolef},
    {"phaitruot", &CharacterPose::Cues::phaitruot},
    {"traitruot", &CharacterPose::Cues::traitruot},
    {"play", &CharacterPose::Cues::play},
    {"rungiay", &CharacterPose::Cues::rungiay},
    {"touchship", &CharacterPose::Cues::touchship},
};
static_assert(std::size(kCues) == CharacterPose::kCueCount);

}  // namespace

void CharacterPose::Awake() {
    animator_ = GetComponent<engine::Animator>();
    if (!animator_) return;
    for (std::size_t i = 0; i < kCueCount; ++i) slots_[i] = animator_->slotOf(kCues[i].first);
}

CharacterPose::Cues CharacterPose::read() const {
    Cues cues;
    for (std::size_t i = 0; i < kCueCount; ++i) cues.*kCues[i].second = animator_->GetBool(slots_[i]);
    return cues;
}

CharacterPose::Pose CharacterPose::poseFor(const Cues& cue, float phase) {
    // Angles about x swing a limb: negative brings a hanging limb forward (+z), positive back.
    // Angles about z lean: negative towards +x.
    Pose p;
    const float s = std::sin(phase);
    if (cue.cash) {
        // Caught: standing, turned to face the view, hands up, leaning back from the officer's grip.
        p.body = {-6, 0, 0};
        p.torso = {-4, 0, 0};
        p.head = {6, 0, 0};
        p.armL = {-165, 0, 18};
        p.armR = {-165, 0, -18};
        p.legL = {-4, 0, -6};
        p.legR = {4, 0, 6};
        return p;
    }
    if (cue.die) {
        // Knocked back by the crash: staggering on its feet, arms flung out.
        p.body = {-14, 0, 0};
        p.torso = {-8, 0, 0};
        p.head = {-15, 0, 0};
        p.armL = {-70, 0, -55};
        p.armR = {-70, 0, 55};
        p.legL = {-22, 0, -5};
        p.legR = {12, 0, 5};
        return p;
    }
    if (cue.bay) {
        // Short flight: stretched out flat, arms ahead.
        p.body = {70, 0, 0};
        p.armL = {-165, 0, -10};
        p.armR = {-165, 0, 10};
        p.legL = {6 + 4 * s, 0, 0};
        p.legR = {6 - 4 * s, 0, 0};
        p.head = {-45, 0, 0};
        return p;
    }
    if (cue.flylong) {
        // Jetpack: upright, leaning into the climb, legs trailing.
        p.body = {18, 0, 0};
        p.armL = {-45, 0, -12};
        p.armR = {-45, 0, 12};
        p.legL = {12 + 8 * s, 0, 0};
        p.legR = {12 - 8 * s, 0, 0};
        return p;
    }
    const bool board = cue.van;
    if (cue.downhavevan || cue.nam) {
        // Roll: curled low, on the board or on the ground.
        p.bodyOffset = {0, board ? -0.3f : -0.5f, 0};
        p.torso = {55, 0, 0};
        p.head = {10, 0, 0};
        p.armL = {-60, 0, -10};
        p.armR = {-60, 0, 10};
        p.legL = {-95, 0, 0};
        p.legR = {-95, 0, 0};
        return p;
    }
    if (cue.jump) {
        // Tucked in the air, one knee up, arms thrown up.
        p.torso = {10, 0, 0};
        p.armL = {-150, 0, -25};
        p.armR = {-130, 0, 25};
        p.legL = {-60, 0, 0};
        p.legR = {-25, 0, 0};
        if (cue.muvinftoright) p.body.z = -12;
        if (cue.muvingtolef) p.body.z = 12;
        return p;
    }
    if (board) {
        // Surfing the board: turned side-on, knees bent, arms out for balance.
        p.body = {0, 35, 0};
        p.torso = {12, 0, 0};
        p.armL = {0, 0, -65};
        p.armR = {0, 0, 65};
        p.legL = {-18, 0, -10};
        p.legR = {-18, 0, 10};
        if (cue.phaitruot) p.body.z = -25;
        if (cue.traitruot) p.body.z = 25;
        return p;
    }
    if (cue.play) {
        // Running: legs and arms swing in opposition, the body bobs and leans into a turn.
        const float stride = cue.rungiay ? 55.0f : 40.0f;
        p.bodyOffset = {0, 0.05f * std::fabs(s), 0};
        p.torso = {10, 0, 0};
        p.legL = {stride * s, 0, 0};
        p.legR = {-stride * s, 0, 0};
        p.armL = {-35 * s, 0, -6};
        p.armR = {35 * s, 0, 6};
        if (cue.muvinftoright) p.body.z = -15;
        if (cue.muvingtolef) p.body.z = 15;
        if (cue.touchship) {
            p.torso.x = -20;
            p.head.x = -15;
        }
        return p;
    }
    // Standing in the menu, breathing.
    p.torso = {2 * s, 0, 0};
    p.armL = {0, 0, -5 - 2 * s};
    p.armR = {0, 0, 5 + 2 * s};
    return p;
}

float CharacterPose::easeStep(float dt) {
    // The frame time hardly ever changes, so the fraction is kept rather than worked out again.
    if (dt != easedDt_ || ease != easedRate_) {
        easeStep_ = 1 - std::exp(-ease * dt);
        easedDt_ = dt;
        easedRate_ = ease;
    }
    return easeStep_;
}

void CharacterPose::Update() {
    if (!animator_ || !animator_->enabled()) return;
    const float dt = engine::Time::deltaTime;
    // The cues are read again only when the animator has changed one of its parameters.
    if (!cuesRead_ || animator_->changes() != cuesAt_) {
        cues_ = read();
        cuesAt_ = animator_->changes();
        cuesRead_ = true;
    }
    const Cues& cues = cues_;
    const bool moving = cues.play || cues.bay || cues.flylong;
    phase_ = std::fmod(phase_ + dt * (moving ? strideRate : 2.0f), 6.2831853f);
    const Pose target = poseFor(cues, phase_);
    // A crash or a catch stops the figure dead, in the same moment as the runner is turned to
    // face the chaser: easing out of a stride there would swing its legs through the officer's.
    const bool stopped = cues.die || cues.cash;
    if (stopped && !stopped_)
        current_ = target;
    else
        current_.easeTowards(target, easeStep(dt));
    stopped_ = stopped;
    // Only the body and the legs carry anything the game feels, and only while the sneakers are
    // worn: a world that is never drawn leaves the upper body as it stands, and the rest until then.
    const bool drawn = gameObject().world().drawsPictures();
    if (drawn || feltShown()) {
        joints.place(current_, drawn);
        owed_ = false;
    } else {
        owed_ = true;
    }
}

bool CharacterPose::feltShown() const {
    for (const auto& part : felt)
        if (part && part->activeInHierarchy()) return true;
    return false;
}

void CharacterPose::placeOwed() {
    if (!owed_) return;
    joints.place(current_, false);
    owed_ = false;
}
