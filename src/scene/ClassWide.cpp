#include "scene/ClassWide.h"

namespace scene {

// Each game class with class-wide fields adds its ResetClassWide() here.
void resetClassWide() {}

}  // namespace scene
