#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class UImanager;

// The mystery box panel: a closed box the player taps to open for one of four rewards, and a
// tap to close that leads to the results, or back to the shop when the box was bought there.
// It opens whenever its panel is shown. The box shares the game flow's flags (`alowopen`,
// `Closebox`, `buyitemboxintheshop`), its animator and its results sequence.
class Mysterybox : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<UImanager> uimanager;
    engine::Ref<engine::Animator> amin;  // on the game flow's object: "box", "open", state "mian"
    engine::Ref<engine::GameObject> panelbox;
    engine::Ref<engine::GameObject> showieffcts;       // the opening burst
    engine::Ref<engine::Text> yourrandumitembox;       // the reward
    engine::Ref<engine::GameObject> showtexbox;        // the caption over the reward
    engine::Ref<engine::GameObject> boxclosed, boxopened;  // the box's art, as the animator has it

    static constexpr float kReopenSeconds = 5;
    static constexpr float kCloseLockSeconds = 2;

    void OnEnable() override;
    void Update() override;

    void openbox();
    void tabtothebox();
    void tabtoclosebox();
    void randumiteminthebox();
    // Run on the game flow, which stays active while the panel comes and goes.
    static engine::Coroutine DelayforOpen(engine::Ref<UImanager> ui);
    // Re-arms the close tap unless a later tap on the box has started its own wait.
    static engine::Coroutine delayOpen(engine::Ref<UImanager> ui, engine::Ref<Mysterybox> box, int tap);

private:
    int taps = 0;  // taps on the box so far
};
