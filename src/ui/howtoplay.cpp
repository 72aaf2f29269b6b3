/*
 * Update watches the runner's z during a new game and starts one hint coroutine per threshold,
 * each guarded by a flag that is cleared first, so a hint runs once. All four hints share one
 * moving object. The first three go through sweep, where right and left end early when the next
 * hint's flag falls, while down has its own loop and closes the overlay.
 */
#include "ui/howtoplay.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "runner/Playermuving.h"
#include "track/Makesupway.h"

using engine::Vector2;

void howtoplay::Start() {
    Howtoplay = this;
    howtostyle = gameObject().FindChild("stylemuving");
    // The outer object takes the position and this inner image the angle and opacity; the helpers
    // below skip whichever was not found.
    howtostylerotay = howtostyle ? howtostyle->FindChild("img") : nullptr;
}

void howtoplay::Update() {
    if (Makesupway::isnewgame && Playermuving::isplay && Playermuving::player) {
        const float z = Playermuving::player->transform().position().z;
        if (z > 7.89f && rightbol) {
            rightbol = false;
            StartCoroutine(ringht());
        }
        if (z > 28 && Leftbol) {
            Leftbol = false;
            StartCoroutine(left());
        }
        if (z > 40 && upbol) {
            upbol = false;
            StartCoroutine(up());
        }
        if (z > 55 && downbol) {
            downbol = false;
            StartCoroutine(down());
        }
    }
    if (!Playermuving::isplay) gameObject().SetActive(false);
}

engine::Coroutine howtoplay::ringht() {
    return sweep(Vector2(0, static_cast<float>(engine::Screen::height / 2)), 0, Vector2(20, 0), 70, &howtoplay::Leftbol);
}

engine::Coroutine howtoplay::left() {
    return sweep(Vector2(static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height / 2)), 180,
                 Vector2(-20, 0), 70, &howtoplay::upbol);
}

engine::Coroutine howtoplay::up() {
    // No successor is named, so all 100 moves run: 2000 pixels up, with the opacity falling from 1
    // to about 0.
    return sweep(Vector2(static_cast<float>(engine::Screen::width / 2), 0), 90, Vector2(0, 20), 100, nullptr);
}

engine::Coroutine howtoplay::sweep(Vector2 start, float angle, Vector2 move, int steps, bool howtoplay::*next) {
    place(start, angle);
    co_await engine::seconds(0.001f);
    float opacity = 1;
    int count = 0;
    co_await engine::seconds(0.004f);
    while (true) {
        moveBy(move);
        opacity -= 0.01f;
        setOpacity(opacity);
        // Both hints move the same rect, so the older one must stop as soon as the newer has
        // cleared its flag; the member pointer lets each step read the flag's current value.
        if (next && !(this->*next)) co_return;
        ++count;
        if (count >= steps) co_return;
        co_await engine::seconds(0.004f);
    }
}

engine::Coroutine howtoplay::down() {
    place(Vector2(static_cast<float>(engine::Screen::width / 2), static_cast<float>(engine::Screen::height)), -90);
    float opacity = 1;
    int count = 0;
    while (true) {
        // Half the fade rate of sweep: after 100 steps the hand has dropped 2000 pixels and is
        // still at about 0.5 when the overlay closes.
        opacity -= 0.005f;
        setOpacity(opacity);
        co_await engine::seconds(0.0015f);
        moveBy(Vector2(0, -20));
        ++count;
        if (count >= 100) break;
    }
    // The last hint ends the tutorial at the run's normal speed.
    engine::Time::timeScale = 0.8f;
    gameObject().SetActive(false);
}

// The hint's rect hangs from the overlay's bottom-left corner; the canvas scale turns screen
// pixels into the layout's reference pixels.
void howtoplay::place(Vector2 start, float angle) {
    if (!howtostyle) return;
    if (auto* rect = howtostyle->GetComponent<engine::UIRect>())
        rect->anchoredPosition = start * (1 / engine::Canvas::scaleFactor());
    if (howtostylerotay) howtostylerotay->transform().setLocalEulerAngles({0, 0, angle});
}

void howtoplay::moveBy(Vector2 move) {
    if (!howtostyle) return;
    // At a canvas scale of 2 a move of 20 pixels adds 10 to the anchored position.
    if (auto* rect = howtostyle->GetComponent<engine::UIRect>())
        rect->anchoredPosition = rect->anchoredPosition + move * (1 / engine::Canvas::scaleFactor());
}

void howtoplay::setOpacity(float opacity) {
    if (!howtostylerotay) return;
    if (auto* image = howtostylerotay->GetComponent<engine::Image>()) image->color = engine::Color(1, 1, 1, opacity);
}
