#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

// The withdraw dialog of the settings panel: withdrawing takes the banner away and asks again.
class GDPRASK : public engine::Component {
public:
    // Scene editor: the consent dialog, and the company name line.
    engine::Ref<engine::GameObject> GdprMng;
    engine::Ref<engine::Text> DEV;

    void Start() override;

    void Yes();
    void No();
};
