#pragma once
#include "engine/core/Component.h"

// The intro title's animation: the letters fly in on the title's first shown frame, and once
// they have begun to slide away (the animator's "exir") the title hides after `leaveTime`.
class IntroTitleAnimation : public engine::Component {
public:
    float leaveTime = 1.2f;  // engine seconds from "exir" to hiding the title

    void Update() override;

private:
    bool opened_ = false;
    float leaving_ = 0;
};
