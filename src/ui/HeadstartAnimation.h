#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

// The headstart button's holder: while its animator's "clic" is true the button slides off the
// edge of the screen and takes no taps; "clic" false brings it back. Each time the holder is
// shown it starts with the button in place, as a fresh run offers it. A button that may not be
// pressed yet wears its "Veil".
class HeadstartAnimation : public engine::Component {
public:
    engine::Vector2 away{-320, 0};  // where the button goes when used, from its place
    float seconds = 0.3f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Held {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::GameObject> veil;
    };
    bool used() const;  // the animator's "clic"
    void apply();
    engine::Vector2 rest_{0, 0};
    float t_ = 0;
    // The buttons it holds and their veils, found each time it is shown (in kept storage).
    std::vector<Held> buttons_;
    std::vector<engine::Button*> found_;
    engine::Ref<engine::Animator> animator_;
    engine::Animator::Slot clic_{};
};
