#include "ui/IntroTitleAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/openitrotxt.h"

void IntroTitleAnimation::Update() {
    auto* title = GetComponent<openitrotxt>();
    if (!title) return;
    // The first frame, not OnEnable: the title gathers its letters when it starts.
    if (!opened_) {
        opened_ = true;
        title->startopen();
        return;
    }
    if (!title->amin || !title->amin->GetBool("exir")) return;
    leaving_ += engine::Time::deltaTime;
    if (leaving_ >= leaveTime) title->off();
}
