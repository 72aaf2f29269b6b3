/*
 * Each button asks for the event system as it wakes.
 */
#include "engine/ui/Widgets.h"

#include "engine/ui/EventSystem.h"

namespace engine {

void Button::Awake() { EventSystem::get(); }

}  // namespace engine
