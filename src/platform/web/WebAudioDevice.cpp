#include <emscripten.h>

#include "engine/core/Log.h"
#include "platform/AudioMixer.h"

// The mixer's sound card in a page: Web Audio pulls the mix on the page's own thread, through
// browser.js.
extern "C" {
int browser_audio_open(int rate);
void browser_audio_pause(int paused);
}

namespace platform {
namespace {
AudioMixer* g_mixer = nullptr;
}

AudioMixer::~AudioMixer() {
    if (g_mixer == this) {
        browser_audio_pause(1);
        g_mixer = nullptr;
    }
}

bool AudioMixer::openDevice() {
    const int rate = browser_audio_open(rate_);
    if (rate <= 0) return false;
    g_mixer = this;
    device_ = 1;
    rate_ = rate;
    channels_ = 2;
    browser_audio_pause(paused_ ? 1 : 0);
    return true;
}

void AudioMixer::setPaused(bool paused) {
    paused_ = paused;
    if (device_ != 0) browser_audio_pause(paused ? 1 : 0);
}

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void browser_audio_mix(float* out, int frames) {
    if (platform::g_mixer) platform::g_mixer->mix(out, frames, 2);
}

// The browser would not start sound for the page.
extern "C" EMSCRIPTEN_KEEPALIVE void browser_audio_refused(const char* why) {
    engine::Log::info(std::string("no sound (") + why + "): the game plays silently");
}
