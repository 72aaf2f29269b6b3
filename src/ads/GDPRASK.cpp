#include "ads/GDPRASK.h"

#include "ads/AdsMNGR.h"
#include "ads/GDPRManager.h"
#include "engine/config/ActiveConfig.h"
#include "engine/store/SettingsStore.h"

void GDPRASK::Start() {
    if (DEV) DEV->text = engine::Config().companyName;
}

void GDPRASK::Yes() {
    // A withdrawal is on storage at once: a game killed right after it never asks for
    // personalised adverts again at the next start.
    engine::Store().SetInt(GDPRManager::consentKey(), 0);
    engine::Store().Save();
    gameObject().SetActive(false);
    if (GdprMng) GdprMng->SetActive(true);
    if (AdsMNGR::Instance) AdsMNGR::Instance->destroyBaner();
}

void GDPRASK::No() { gameObject().SetActive(false); }
