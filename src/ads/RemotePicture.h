#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// Shows a picture from the operator's server in its object's image once it has arrived; until
// then, or when it does not come, the picture set in the scene stays. A fetch cut short by the
// object being hidden starts again when it is shown.
class RemotePicture : public engine::Component {
public:
    std::string url;

    void OnEnable() override;

private:
    engine::Coroutine fetch();
    bool done_ = false;
};
