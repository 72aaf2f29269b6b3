#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace platform {

void AudioMixer::sync() {
    std::lock_guard lock(mutex_);
    // Hand back what was played, to paused sources too. A source the game restarted (Play) or
    // stopped since the snapshot keeps the game's cursor: its call is newer than the mix. (A
    // source played again in the very frame after it started still reads 0 and so plays on
    // from one frame in, which no ear can tell.)
    for (Voice& v : voices_) {
        engine::AudioSource* s = v.source.get();
        if (!s || !(s->isPlaying() || s->isPaused()) || s->time() != v.handedCursor || s->clip != v.clip) continue;
        s->setCursor(v.cursor);
        if (v.ended) s->finish();
    }
    next_.clear();
    for (engine::AudioSource* s : engine::AudioSource::all()) {
        if (!s->isPlaying() || !s->clip || s->clip->samples().empty() || s->clip->sampleRate() <= 0) continue;
        Voice v;
        v.source = s;
        v.clip = s->clip;
        v.cursor = v.handedCursor = s->time();
        v.pitch = std::max(0.0f, s->pitch);
        v.volume = s->mute ? 0.0f : std::max(0.0f, s->volume);
        v.loop = s->loop;
        next_.push_back(std::move(v));
    }
    voices_.swap(next_);
}

void AudioMixer::mix(float* out, int frames, int channels) {
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    std::lock_guard lock(mutex_);
    const double outputRate = rate_;
    for (Voice& v : voices_) {
        if (v.ended) continue;
        const auto& samples = v.clip->samples();
        const auto count = static_cast<double>(samples.size());
        const double clipRate = v.clip->sampleRate();
        const double step = static_cast<double>(v.pitch) * clipRate / outputRate;
        double pos = v.cursor * clipRate;
        const float gain = v.volume * masterVolume;
        for (int f = 0; f < frames; ++f) {
            if (pos >= count) {
                if (!v.loop) {
                    v.ended = true;
                    pos = count;
                    break;
                }
                pos = std::fmod(pos, count);
            }
            const auto i = static_cast<std::size_t>(pos);
            const double frac = pos - static_cast<double>(i);
            const std::size_t j = i + 1 < samples.size() ? i + 1 : (v.loop ? 0 : i);
            const float a = engine::AudioClip::levelOf(samples[i]), b = engine::AudioClip::levelOf(samples[j]);
            const float sample = static_cast<float>(a + (b - a) * frac) * gain;
            for (int c = 0; c < channels; ++c) out[f * channels + c] += sample;
            pos += step;
        }
        v.cursor = pos / clipRate;
    }
    // Many sounds at once must not wrap round: a soft knee above 0.8, a hard ceiling at 1.
    const std::size_t n = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < n; ++i) {
        const float x = out[i];
        const float a = std::fabs(x);
        if (a > 0.8f) out[i] = std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), x);
    }
}

}  // namespace platform
