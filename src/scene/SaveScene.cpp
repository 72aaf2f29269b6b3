#include "scene/SaveScene.h"

#include "engine/core/GameObject.h"
#include "save/SaveNotice.h"
#include "save/managerdata.h"
#include "scene/UiParts.h"

namespace scene {

void buildSave(engine::World&) { engine::GameObject::Create("managerdata")->AddComponent<managerdata>(); }

void buildSaveNotice(engine::World&) {
    using namespace ui;
    engine::GameObject* root = over("SaveNotice", nullptr);
    auto* saving = root->AddComponent<SaveNotice>();
    // At the foot of the screen, clear of the balances and titles at the top.
    engine::GameObject* notice = at("savenotice", root, {0.5f, 0}, {0, 6}, {540, 40});
    paint(notice, kGlass, 20, false);
    write(over("Text", notice, 4), "Progress is not being saved - retrying", 22, kGold);
    notice->SetActive(false);
    saving->notice = notice;
}

}  // namespace scene
