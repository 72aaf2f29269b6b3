/*
 * Puts the static state of the game's classes back to its first values by calling each listed
 * class's own reset, one after another. Nothing is stored here: the function is a plain list kept
 * by hand, and a class that is not on it keeps its old values through a reset.
 */
#include "scene/ClassWide.h"

#include "ads/AdsMNGR.h"
#include "ads/AdsScripttttt.h"
#include "ads/BuyADS.h"
#include "ads/RateUs.h"
#include "audio/Soundmanager.h"
#include "decor/autoscale.h"
#include "runner/Camerafolow.h"
#include "runner/IKanimation.h"
#include "runner/IkEmty.h"
#include "runner/Perencamera.h"
#include "runner/Playermuving.h"
#include "runner/emty.h"
#include "runner/folow.h"
#include "save/managerdata.h"
#include "shop/Canvatbuyshop.h"
#include "track/Makeship.h"
#include "track/Makesupway.h"
#include "track/Manageritem.h"
#include "track/goodCPU.h"
#include "track/mapitro.h"
#include "ui/Delaystart.h"
#include "ui/NewHighscore.h"
#include "ui/UImanager.h"
#include "ui/howtoplay.h"
#include "ui/inthepanelpause.h"

namespace scene {

// Each game class with class-wide fields adds its ResetClassWide() here.
void resetClassWide() {
    // These are static calls on the classes themselves, so no scene object has to exist and none
    // is looked up. A new class with static fields needs both its include above and a line here.
    // The calls run in the order written, and no result is read back from them.
    AdsMNGR::ResetClassWide();
    AdsScripttttt::ResetClassWide();
    RateUs::ResetClassWide();
    BuyADS::ResetClassWide();
    managerdata::ResetClassWide();
    Playermuving::ResetClassWide();
    Perencamera::ResetClassWide();
    Camerafolow::ResetClassWide();
    emty::ResetClassWide();
    folow::ResetClassWide();
    IkEmty::ResetClassWide();
    IKanimation::ResetClassWide();
    Manageritem::ResetClassWide();
    Makesupway::ResetClassWide();
    goodCPU::ResetClassWide();
    Makeship::ResetClassWide();
    mapitro::ResetClassWide();
    UImanager::ResetClassWide();
    NewHighscore::ResetClassWide();
    Soundmanager::ResetClassWide();
    inthepanelpause::ResetClassWide();
    Delaystart::ResetClassWide();
    howtoplay::ResetClassWide();
    Canvatbuyshop::ResetClassWide();
    autoscale::ResetClassWide();
}

}  // namespace scene
