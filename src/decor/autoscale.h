#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "engine/runtime/Runtime.h"

// The leading zeros of the in-run counters: the game flow writes the bare digits every frame of
// a run, and this pads them after it, the score towards six digits and the coins towards four.
class autoscale : public engine::Component {
public:
    static inline engine::Instance<autoscale> atsc;
    static inline bool playcoin = false;
    static void ResetClassWide() {
        atsc = nullptr;
        playcoin = false;
    }
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Set by the scene: the in-run score counter and the in-run coin counter.
    engine::Ref<engine::Text> distance;
    engine::Ref<engine::Text> valuecointxt;
    int valuescale = 0;      // length of the score text last padded
    int valuescalecoin = 0;  // length of the coin text last padded

    void Awake() override;
    void Update() override;
    // Pads both counters once; also called by the pause, so a paused screen shows the zeros.
    void toscale();

    // The zeros put in front of a score text of `length` characters, and of a coin text.
    static std::string_view scorePrefix(int length);
    static std::string_view coinPrefix(int length);
};
