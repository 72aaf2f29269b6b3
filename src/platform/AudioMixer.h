#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace platform {

// Mixes every playing audio source of the scene into the sound card's stream. The main thread
// hands the mixer a snapshot of the sources once per frame (sync) and takes back how far each
// one played; the audio thread only ever sees the snapshot. Without a sound card the game plays
// silently and the sources' cursors stand still.
class AudioMixer {
public:
    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the default output device (SDL audio must be initialised); false, with one log line,
    // when there is none.
    bool openDevice();
    bool hasDevice() const { return device_ != 0; }
    // For a mixer driven by hand (tests, offline rendering), without a device.
    void setOutputRate(int rate) { rate_ = rate; }

    // Main thread, once per frame: writes back the cursors the mixer advanced (and ends clips
    // that ran out), then takes the playing sources' clip, pitch, volume and loop flag.
    void sync();
    // Audio thread: fills `frames` interleaved frames of `channels` floats.
    void mix(float* out, int frames, int channels);
    // Stops the whole stream while the game is in the background.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    float masterVolume = 0.9f;

private:
    struct Voice {
        engine::Ref<engine::AudioSource> source;
        engine::AudioClipPtr clip;
        double cursor = 0;        // seconds of the clip, advanced by the audio thread
        double handedCursor = 0;  // what the source's cursor was when handed over
        float pitch = 1;
        float volume = 1;
        bool loop = false;
        bool ended = false;
    };

    static void callback(void* self, std::uint8_t* stream, int bytes);

    std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<Voice> next_;
    std::uint32_t device_ = 0;
    int rate_ = 48000;
    int channels_ = 2;
    bool paused_ = false;
};

}  // namespace platform
