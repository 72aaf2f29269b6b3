#include "engine/core/Coroutine.h"

#include "engine/core/Time.h"

namespace engine {

Wait seconds(float s) {
    WaitState w;
    if (s <= 0.001f) {
        w.kind = WaitState::Kind::TimeAdvanced;
        w.timeAtWait = Time::time;
    } else {
        w.kind = WaitState::Kind::Seconds;
        w.until = Time::time + static_cast<double>(s);
    }
    w.frameAtWait = Time::frameCount;
    return Wait(std::move(w));
}

Wait realSeconds(float s) {
    WaitState w;
    w.kind = WaitState::Kind::RealSeconds;
    w.until = Time::unscaledTime + static_cast<double>(s);
    w.frameAtWait = Time::frameCount;
    return Wait(std::move(w));
}

Wait nextFrame() {
    WaitState w;
    w.kind = WaitState::Kind::NextFrame;
    w.frameAtWait = Time::frameCount;
    return Wait(std::move(w));
}

Wait fixedStep() {
    WaitState w;
    w.kind = WaitState::Kind::FixedStep;
    w.frameAtWait = Time::frameCount;
    return Wait(std::move(w));
}

Wait until(std::function<bool()> condition) {
    WaitState w;
    w.kind = WaitState::Kind::Until;
    w.condition = std::move(condition);
    w.frameAtWait = Time::frameCount;
    return Wait(std::move(w));
}

}  // namespace engine
