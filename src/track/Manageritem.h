#pragma once
#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// The power-up flags of a run, shared by the runner, the track's coins and the timer bars.
class Manageritem : public engine::Component {
public:
    static inline engine::Instance<Manageritem> mngitem;
    static inline bool giay = false;             // super sneakers
    static inline bool x2coin = false;           // double coins
    // Coin magnet. The magnet's bar raises it and wakes the coins that rest in a world never drawn.
    static inline bool hutcoin = false;
    static inline bool baycoin = false;          // short flight
    static inline bool van = false;              // hoverboard
    static inline bool baylongcoin = false;      // long flight (jetpack)
    static inline bool box = false;              // a mystery box waits for the end of the run
    static inline bool usingbayitembuy = false;  // the long flight came from a headstart
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    void Awake() override;

    // Every flag but the mystery box goes off: the box still opens at the end of the run.
    static void DeleteAllItemWendie();
};
