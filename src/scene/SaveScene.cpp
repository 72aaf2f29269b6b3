#include "scene/SaveScene.h"

#include "engine/core/GameObject.h"
#include "save/managerdata.h"

namespace scene {

void buildSave(engine::World&) { engine::GameObject::Create("managerdata")->AddComponent<managerdata>(); }

}  // namespace scene
