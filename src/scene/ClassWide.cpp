#include "scene/ClassWide.h"

#include "ads/AdsMNGR.h"
#include "ads/AdsScripttttt.h"

namespace scene {

// Each game class with class-wide fields adds its ResetClassWide() here.
void resetClassWide() {
    AdsMNGR::ResetClassWide();
    AdsScripttttt::ResetClassWide();
}

}  // namespace scene
