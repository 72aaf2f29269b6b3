#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// The first run's tutorial overlay: as the runner covers the first 55 units, a hand sweeps
// across the screen in the direction of each swipe to make (right, left, up, down) and fades.
// The last hint gives the run its normal speed and closes the overlay.
class howtoplay : public engine::Component {
public:
    static inline engine::Instance<howtoplay> Howtoplay;
    static void ResetClassWide() { Howtoplay = nullptr; }
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Found at start: the moving hint and its hand image.
    engine::Ref<engine::GameObject> howtostyle;
    engine::Ref<engine::GameObject> howtostylerotay;
    // Each hint is shown once: true until it has started.
    bool rightbol = true;
    bool Leftbol = true;
    bool upbol = true;
    bool downbol = true;

    void Start() override;
    void Update() override;

    engine::Coroutine ringht();
    engine::Coroutine left();
    engine::Coroutine up();
    engine::Coroutine down();

private:
    // The right, left and up hints: `steps` moves of `move` pixels, each fading the hand by
    // 0.01; the sweep gives way early once the hint named by `next` has started.
    engine::Coroutine sweep(engine::Vector2 start, float angle, engine::Vector2 move, int steps, bool howtoplay::*next);
    void place(engine::Vector2 start, float angle);
    void moveBy(engine::Vector2 move);
    void setOpacity(float opacity);
};
