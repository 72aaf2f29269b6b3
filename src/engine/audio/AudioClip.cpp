/*
 * Turns float levels into 16-bit samples, either in the constructor or, for a clip with a writer,
 * on the first call of samples(). The once-flag covers that write, so later readers need no lock.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

std::vector<AudioClip::Sample> samplesOf(const std::vector<float>& levels) {
    std::vector<AudioClip::Sample> samples(levels.size());
    std::transform(levels.begin(), levels.end(), samples.begin(), AudioClip::sampleOf);
    return samples;
}

}  // namespace

AudioClip::Sample AudioClip::sampleOf(float level) {
    // NaN would pass through clamp unchanged, so it becomes silence here. Finite levels scale
    // evenly: 1.0 gives 32767 and -1.0 gives -32767.
    if (!std::isfinite(level)) return 0;
    return static_cast<Sample>(std::lround(std::clamp(level, -1.0f, 1.0f) * kFullScale));
}

AudioClip::AudioClip(std::string name, int sampleRate, const std::vector<float>& levels)
    : name_(std::move(name)), sampleRate_(sampleRate), frames_(levels.size()), samples_(samplesOf(levels)) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t frames, Writer write)
    : name_(std::move(name)), sampleRate_(sampleRate), frames_(frames), write_(std::move(write)) {}

const std::vector<AudioClip::Sample>& AudioClip::samples() const {
    std::call_once(written_, [this] {
        if (!write_) return;
        samples_ = samplesOf(write_());
        samples_.resize(frames_, 0);
        // Releases whatever the writer captured.
        write_ = nullptr;
    });
    return samples_;
}

}  // namespace engine
