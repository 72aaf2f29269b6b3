#include "scene/FreeCoinsPage.h"

namespace scene {

void buildFreeCoinsPage(engine::World&, UImanager&, engine::GameObject*) {}

}  // namespace scene
