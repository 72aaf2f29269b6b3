/*
 * One component plays two parts, told apart by the object it sits on: an emitter spawns sparkles
 * under itself from Update, while a sparkle draws its two speeds once in Start and so flies a
 * straight line until the timed destruction set there.
 */
#include "ui/UiBoxEffct.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"

float UiBoxEffct::drawSpeed() {
    const int step = engine::Random::Range(-15, 15);
    return static_cast<float>(step >= -1 && step <= 1 ? 10 : step);
}

void UiBoxEffct::Start() {
    if (!gameObject().CompareTag("bum")) return;
    speedx = drawSpeed();
    speedy = drawSpeed();
    engine::GameObject::Destroy(&gameObject(), kSparkleSeconds);
}

void UiBoxEffct::Update() {
    if (gameObject().name == "imgshow") {
        timer += engine::Time::deltaTime;
        if (timer >= delay) {
            if (engine::GameObject* sparkle = engine::GameObject::Instantiate(intance, transform().position(), transform().rotation()))
                sparkle->transform().SetParent(&transform());
            // Starting again from zero drops the overshoot, so a frame sends out one sparkle at
            // most.
            timer = 0;
        }
    }
    if (!gameObject().CompareTag("bum")) return;
    // A step a frame, whatever the frame's length; an interface sparkle steps across the screen.
    if (auto* rect = GetComponent<engine::UIRect>()) {
        rect->anchoredPosition += engine::Vector2(speedx, speedy);
    } else {
        transform().Translate({speedx, speedy, 0});
    }
}
