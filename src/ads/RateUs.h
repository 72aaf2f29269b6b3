#pragma once
#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// The small panel that asks the player to rate the game in the store.
class RateUs : public engine::Component {
public:
    static inline engine::Instance<RateUs> Instance;
    // Results screens seen since the game was started, and whether the prompt came up since.
    static inline int finishedRuns = 0;
    static inline bool askedThisSession = false;
    static void ResetClassWide() {
        Instance = nullptr;
        finishedRuns = 0;
        askedThisSession = false;
    }
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};
    // The player has had a few runs to like the game before being asked.
    static constexpr int kRunsBeforeAsking = 3;

    // Scene editor: the panel shown and hidden.
    engine::Ref<engine::GameObject> CanvasToHide;

    void Awake() override;

    void ShowCanvas();
    void CloseRate();
    void GoToRate();

    // A run's results are up. From the third of the session on, the first results screen that
    // no promotion banner covers asks once; never twice in one session.
    void runFinished(bool screenTaken);
};
