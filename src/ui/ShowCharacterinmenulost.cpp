#include "ui/ShowCharacterinmenulost.h"

#include <string>

#include "engine/core/Transform.h"
#include "save/managerdata.h"

void ShowCharacterinmenulost::Start() {
    if (allplayer)
        for (engine::Transform* model : allplayer->transform().children()) Allplayer.emplace_back(&model->gameObject());
    Getcharacter();
}

// Before its start the list is still empty, so a showcase enabled that early shows no one.
void ShowCharacterinmenulost::OnEnable() { Getcharacter(); }

void ShowCharacterinmenulost::Getcharacter() {
    const std::string selected = managerdata::manager ? managerdata::manager->Getnowcharacter() : std::string();
    for (const auto& model : Allplayer)
        if (model) model->SetActive(model->name == selected);
}
