#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

// The free-coins buttons of an older advert page, kept as scene references only.
class UimanagerAdmod : public engine::Component {
public:
    engine::Ref<engine::Button> btn_Getcoinvideo;
    engine::Ref<engine::Button> btn_Getcoin_logto_facebook;
    engine::Ref<engine::Button> btn_Getcoin_Intall_App;
};
