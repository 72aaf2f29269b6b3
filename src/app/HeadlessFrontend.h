#pragma once
#include "app/Frontend.h"

namespace app {

// No window and no sound: frames follow each other as fast as the machine allows, and the
// sounds' play cursors move on by the frame time so the game sees clips end as it would hear them.
class HeadlessFrontend : public Frontend {
public:
    bool beginFrame(std::vector<InputCommand>& input) override;
    void endFrame() override;
};

}  // namespace app
