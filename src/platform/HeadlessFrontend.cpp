/*
 * Presenting a frame only moves the sounds on by the fixed frame time, and a screenshot request is
 * logged and refused.
 */
#include "platform/HeadlessFrontend.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace platform {

void HeadlessFrontend::present() { engine::AudioSource::advanceAll(frameTime_); }

bool HeadlessFrontend::writeScreenshot(const std::filesystem::path& path) {
    engine::Log::error("screenshot " + path.string() + " not taken: the headless run draws nothing");
    return false;
}

}  // namespace platform
