/*
 * Counts finished runs, opens the rating panel by itself at most once a session and links to the
 * store.
 */
#include "ads/RateUs.h"

#include "engine/config/ActiveConfig.h"
#include "engine/core/GameObject.h"
#include "engine/web/Web.h"

void RateUs::Awake() { Instance = this; }

void RateUs::ShowCanvas() {
    if (CanvasToHide) CanvasToHide->SetActive(true);
}

void RateUs::CloseRate() {
    if (CanvasToHide) CanvasToHide->SetActive(false);
}

void RateUs::GoToRate() { engine::web().openURL("market://details?id=" + engine::Config().applicationId); }

void RateUs::runFinished(bool screenTaken) {
    ++finishedRuns;
    // If the third results screen is covered, askedThisSession stays false and the fourth can
    // still ask.
    if (askedThisSession || screenTaken || finishedRuns < kRunsBeforeAsking) return;
    askedThisSession = true;
    ShowCanvas();
}
