#include "ui/CountdownAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/Delaystart.h"

void CountdownAnimation::OnEnable() { StartCoroutine(count()); }

// The first two numbers are written by the countdown's own steps as they come; the last one is
// shown a second ahead of the step that gives the run its speed back and hides the object.
// From the first step on the countdown refuses a new pause. The first step waits for the
// countdown to have started, which sets its number up.
engine::Coroutine CountdownAnimation::count() {
    co_await engine::nextFrame();
    if (auto* countdown = GetComponent<Delaystart>()) countdown->showdelaytext();
    pop();
    co_await engine::realSeconds(step);
    if (auto* countdown = GetComponent<Delaystart>()) countdown->showdelaytext();
    pop();
    co_await engine::realSeconds(step);
    if (auto* countdown = GetComponent<Delaystart>()) countdown->Getvalue();
    pop();
    co_await engine::realSeconds(step);
    if (auto* countdown = GetComponent<Delaystart>()) countdown->showdelaytext();
}

void CountdownAnimation::pop() {
    auto* countdown = GetComponent<Delaystart>();
    if (!countdown || !countdown->delaysecon) return;
    if (restSize_ == 0) restSize_ = countdown->delaysecon->fontSize;
    sincePop_ = 0;
}

void CountdownAnimation::Update() {
    auto* countdown = GetComponent<Delaystart>();
    if (!countdown || !countdown->delaysecon || restSize_ == 0) return;
    sincePop_ += engine::Time::unscaledDeltaTime;
    const float t = std::min(sincePop_ / popTime, 1.0f);
    countdown->delaysecon->fontSize = restSize_ * (popScale + (1 - popScale) * t * (2 - t));
}
