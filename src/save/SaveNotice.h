#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Tells the player on screen while their progress is not reaching storage (the save file is
// locked by another program, its folder read-only, the disk full), and keeps saving it: once a
// second of real time, each try returning at once so no frame waits, until everything is written.
class SaveNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> notice;  // the line of text shown meanwhile
    float retryEvery = 1;                    // real seconds between two tries

    void Update() override;

private:
    float sinceTry_ = 0;
};
