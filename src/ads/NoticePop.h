#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// What a notice's animator looks like on screen: while the animator runs the notice's parts
// are shown and it drops in from above; when the animator stops it is put away again.
class NoticePop : public engine::Component {
public:
    float dropTime = 0.2f;   // real seconds of the drop
    float dropHeight = 80;   // reference pixels it falls

    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector2 rest_{0, 0};
    float shown_ = 0;  // 0 put away, 1 in place
};
