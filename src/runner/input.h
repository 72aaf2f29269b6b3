#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// A quick double tap during a run puts the runner on a hoverboard from the stock.
class input : public engine::Component {
public:
    float delaytimerforitemvan = 0;  // engine time of the run, for this recognition only
    int alow = 0;                    // the first press of a double tap was seen
    int alow1 = 0;                   // ... and its release
    float lasttimer = 0;             // clock at the first press
    float secontme = 0;              // clock at the second press

    // Two press starts at most this far apart make a double tap; the slack keeps presses
    // exactly 0.2 s apart inside whatever way the frame clock rounds.
    static constexpr float window = 0.2f;
    static constexpr float slack = 0.001f;

    void Update() override;

    engine::Coroutine inthevanite();
    engine::Coroutine delayclicagain();
};
