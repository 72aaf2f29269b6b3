/*
 * Runs frames without pacing or input, moving sounds on by Session::kFrameTime after each frame.
 */
#include "app/HeadlessFrontend.h"

#include "app/Session.h"
#include "engine/audio/AudioSource.h"

namespace app {

bool HeadlessFrontend::beginFrame(std::vector<InputCommand>&) { return true; }

void HeadlessFrontend::endFrame() { engine::AudioSource::advanceAll(Session::kFrameTime); }

}  // namespace app
