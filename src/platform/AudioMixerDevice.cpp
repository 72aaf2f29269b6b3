/*
 * Opens the default SDL output device, which stays paused until rate_ and channels_ are set, and
 * turns each buffer its audio thread asks for into a mix() call.
 */
#include <SDL2/SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "platform/AudioMixer.h"

// The mixer's sound card on the desktop: an SDL audio device whose thread pulls the mix.
namespace platform {

AudioMixer::~AudioMixer() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

bool AudioMixer::openDevice() {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioMixer::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Just the rate may differ from the request; SDL converts the rest, so mix() fills stereo
    // floats. A 44100 Hz card makes rate_ 44100.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        engine::Log::info(std::string("no sound device (") + SDL_GetError() + "): the game plays silently");
        return false;
    }
    device_ = id;
    rate_ = have.freq;
    channels_ = have.channels;
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return true;
}

void AudioMixer::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(self);
    // 8192 bytes / 4 / 2 channels = 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / mixer->channels_;
    mixer->mix(reinterpret_cast<float*>(stream), frames, mixer->channels_);
}

void AudioMixer::setPaused(bool paused) {
    // Kept without a device too, so openDevice() starts in the right state.
    paused_ = paused;
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace platform
